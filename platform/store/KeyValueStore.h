#pragma once
// The key-value store of texts. On the desktop and in `sanguo sim` all keys live in one
// JSON file, rewritten through a temporary file and a rename so a crash never leaves half
// a record; on the web the page's local storage holds them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace engine {

class KeyValueStore {
 public:
  /// Points the store at a folder and reads what is there. An unreadable file is kept
  /// aside (renamed with ".unreadable") and logged, and the store starts empty; a file
  /// holding values that are not texts is copied aside the same way and logged, and its
  /// text values are read.
  static void open(const std::filesystem::path& folder);
  /// The per-user data folder used when none is given.
  [[nodiscard]] static std::filesystem::path defaultFolder();

  [[nodiscard]] static bool hasKey(const std::string& key);
  [[nodiscard]] static std::optional<std::string> getString(const std::string& key);
  /// Stores the text and writes the store through at once.
  static void setString(const std::string& key, const std::string& value);
  static void deleteKey(const std::string& key);
  [[nodiscard]] static const std::map<std::string, std::string>& all();

 private:
  static void flush();
};

}  // namespace engine
