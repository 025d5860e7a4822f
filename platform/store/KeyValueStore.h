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
  /// Points the store at a folder and reads what is there. Only a missing file means no
  /// record. A file that cannot be opened or read is kept aside under a name of its own
  /// (store.json.unreadable.<stamp>, see StoreFile.h), logged, and the store starts empty
  /// and memory-only for the run, so nothing is written where the unread data was. A file
  /// that is not a JSON object is kept aside the same way and the store starts empty; a file
  /// holding values that are not texts is copied aside and its text values are read.
  static void open(const std::filesystem::path& folder);
  /// The per-user data folder used when none is given.
  [[nodiscard]] static std::filesystem::path defaultFolder();

  [[nodiscard]] static bool hasKey(const std::string& key);
  [[nodiscard]] static std::optional<std::string> getString(const std::string& key);
  /// Stores the text and writes the store through at once; a failed write is logged and
  /// leaves the previous record in place.
  static void setString(const std::string& key, const std::string& value);
  static void deleteKey(const std::string& key);
  [[nodiscard]] static const std::map<std::string, std::string>& all();

 private:
  static void flush();
};

}  // namespace engine
