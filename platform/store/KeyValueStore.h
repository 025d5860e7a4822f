#pragma once
// The key-value store of texts. On the desktop and in `sanguo sim` all keys live in one
// JSON object in store.json, rewritten through a temporary file and a rename so a crash
// never leaves half a record; on the web the page's local storage holds the same text.
//
// One writer per store: the first running game to open a folder (or, in a browser, the
// first tab) claims it; another one reads what is there, plays on unsaved and says so.
// Every save first reads the stored text again and replaces it only while it is still the
// one this run read or wrote last, so a save never goes backwards over a newer record, even
// from a writer that took no claim. The same safe write serves every key.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/scene/Signal.h"

namespace engine {

class KeyValueStore {
 public:
  /// Points the store at a folder, claims it and reads what is there. Only a missing file
  /// means no record. A file that cannot be opened or read (a FIFO, a device, over the
  /// size limit of StoreFile.h) is kept aside under a name of its own (see StoreFile.h),
  /// logged, and the store starts empty and memory-only for the run, so nothing is written
  /// where the unread data was. A file that is not a JSON object is kept aside the same way
  /// and the store starts empty; a file holding values that are not texts is copied aside
  /// and its text values are read. What cannot be kept aside stays in place and the run
  /// is not saved.
  static void open(const std::filesystem::path& folder);
  /// Reads the stored text again when this run has no changes it could not save, so that a
  /// scene starts from the newest record even when another window saved it meanwhile.
  /// Nothing happens once the run is memory-only for a reason of its own.
  static void reload();
  /// The per-user data folder used when none is given.
  [[nodiscard]] static std::filesystem::path defaultFolder();

  [[nodiscard]] static bool hasKey(const std::string& key);
  [[nodiscard]] static std::optional<std::string> getString(const std::string& key);
  /// Stores the text and writes the store through at once; a failed write is logged and
  /// leaves the previous record in place.
  static void setString(const std::string& key, const std::string& value);
  static void deleteKey(const std::string& key);
  [[nodiscard]] static const std::map<std::string, std::string>& all();
  /// Whether saves land: false once the run is memory-only (another writer, a record it
  /// cannot read or keep, a newer record found at a save).
  [[nodiscard]] static bool saving();

  /// What the player is to be told about saving, a text for the screen (a translation key);
  /// empty while all is well.
  [[nodiscard]] static const std::string& notice();
  /// Heard with the new notice whenever it changes.
  static inline Signal<const std::string&> noticeChanged;

 private:
  static void flush();
};

}  // namespace engine
