#pragma once
// The source of translated UI strings. The document is XML in our own small format:
//
//   <strings lang="en">
//     <string key="前往收集令牌">Collect tokens</string>
//   </strings>
//
// A key is the text as the game writes it; the UI shows the translation when one is
// installed and the text itself otherwise.
#include <map>
#include <string>

namespace engine {

class Translations {
 public:
  /// Replaces the installed strings with those of the document; false (and an error
  /// logged) when it cannot be read, in which case the old strings stay.
  static bool install(const std::string& xmlText);
  [[nodiscard]] static std::string translate(const std::string& text);
  [[nodiscard]] static std::size_t size() { return strings().size(); }

 private:
  static std::map<std::string, std::string>& strings();
};

}  // namespace engine
