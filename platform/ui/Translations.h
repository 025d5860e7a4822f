#pragma once
// The source of translated UI strings. The document is XML in our own small format:
//
//   <strings lang="en">
//     <string key="前往收集令牌">Collect tokens</string>
//   </strings>
//
// A key is the text as the game writes it; the UI shows the translation when one is
// installed and the text itself otherwise.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Translations {
 public:
  /// Replaces the installed strings with those of the document; false (and an error
  /// logged) when it cannot be read, in which case the old strings stay.
  static bool install(const std::string& xmlText);
  /// No translation: every text shows as the game writes it (the language of the keys).
  static void clear() { strings().clear(); }
  [[nodiscard]] static std::string translate(const std::string& text);
  /// A text with numbers or names in it: the pattern ("还剩{0}个敌人") is translated as a
  /// whole, then each "{N}" is replaced by the N-th argument; a missing argument leaves it.
  [[nodiscard]] static std::string format(const std::string& pattern,
                                          std::initializer_list<std::string> args);
  [[nodiscard]] static std::string format(const std::string& pattern,
                                          const std::vector<std::string>& args);
  /// The pattern with each "{N}" replaced by the N-th argument, untranslated.
  [[nodiscard]] static std::string fill(std::string text, const std::vector<std::string>& args);
  [[nodiscard]] static std::size_t size() { return strings().size(); }

 private:
  static std::map<std::string, std::string>& strings();
};

}  // namespace engine
