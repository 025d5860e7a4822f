#include "platform/store/KeyValueStore.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/store/StoreBackend.h"
#include "platform/store/StoreFile.h"

namespace engine {
namespace fs = std::filesystem;

// [SECTION] State and notices
namespace {
/// Why the run saves or does not.
enum class Mode {
  Saving,
  Busy,        ///< another running game holds the claim
  Diverged,    ///< a save found a record newer than this run's
  Unreadable,  ///< what is stored cannot be read or kept aside, so it must not be replaced
  TooLarge,    ///< this run's text would be more than a store may hold
};

struct StoreState {
  std::unique_ptr<store::StoreBackend> backend;
  std::map<std::string, std::string> values;
  /// The stored text as this run last read or wrote it; nullopt: nothing was stored. A save
  /// replaces the stored text only while it is still this.
  std::optional<std::string> base;
  Mode mode = Mode::Saving;
  bool dirty = false;  ///< values hold changes the stored text lacks
  std::string notice;
};
StoreState& state() {
  static StoreState s;
  return s;
}

// What the player reads (translation keys).
const char* const BUSY_NOTICE = "游戏已在另一个窗口打开，这里的进度不会保存";
const char* const DIVERGED_NOTICE = "另一个窗口保存了更新的进度，这里的进度不再保存";
const char* const KEPT_IN_PLACE_NOTICE = "存档无法读取，已原样保留，这次的进度不会保存";
const char* const KEPT_ASIDE_NOTICE = "存档无法读取，已另存一份，这次的进度不会保存";
const char* const RESTARTED_NOTICE = "存档已损坏，已另存一份，进度从头开始";
const char* const SAVE_FAILED_NOTICE = "进度保存失败，下次保存时再试";
const char* const TOO_LARGE_NOTICE = "存档过大无法保存，这次的进度不会保存";

const char* const NOT_SAVED = "; this run is not saved";

void setNotice(StoreState& s, const std::string& text) {
  if (s.notice == text) return;
  s.notice = text;
  KeyValueStore::noticeChanged.emit(s.notice);
}

/// Turns the run memory-only: nothing more is written, the player is told why.
void stopSaving(StoreState& s, Mode why, const char* notice) {
  s.mode = why;
  setNotice(s, notice);
}

// [SECTION] Reading the stored text
enum class Readable { Yes, Partly, No };

/// Reads the text values of a stored object. Partly: it held values that are not texts,
/// which the store cannot give back and would drop at the next write.
Readable parseInto(const std::string& text, std::map<std::string, std::string>& out,
                   std::string& nonTextKeys) {
  auto j = nlohmann::ordered_json::parse(std::string_view(text), nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Readable::No;
  std::set<std::string> nonText;  // named in sorted order, whatever the file's order
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string()) {
      out[it.key()] = it.value().get<std::string>();
    } else {
      nonText.insert(it.key());
    }
  }
  for (const std::string& key : nonText) nonTextKeys += (nonTextKeys.empty() ? "" : ", ") + key;
  return nonText.empty() ? Readable::Yes : Readable::Partly;
}

/// Whether what is stored now is what this run last read or wrote. An unreadable store
/// never is: something has been put there since.
bool unchangedSince(const store::Stored& now, const std::optional<std::string>& base) {
  switch (now.kind) {
    case store::Stored::Kind::None:
      return !base;
    case store::Stored::Kind::Text:
      return base && now.text == *base;
    case store::Stored::Kind::Unreadable:
      return false;
  }
  return false;
}

/// The stored text as the base of the next save, after a keep-aside moved or copied it.
void rebase(StoreState& s) {
  store::Stored now = s.backend->read();
  if (now.kind == store::Stored::Kind::Text) {
    s.base = now.text;
  } else {
    s.base.reset();
  }
}

/// What is stored cannot be read at all: kept aside if it can be, and the run is
/// memory-only either way, so nothing is written where the unread data was.
void cannotRead(StoreState& s, const std::string& why) {
  std::string what = s.backend->where() + " cannot be read (" + why + ")";
  if (s.mode == Mode::Busy) {
    // Its writer decides what becomes of it.
    Log::error(what + "; starting empty" + NOT_SAVED);
    return;
  }
  std::string keepWhy;
  std::string aside = s.backend->keepAside({}, false, keepWhy);
  if (aside.empty()) {
    Log::error(what + " nor kept aside (" + keepWhy + "); left in place, starting empty" +
               NOT_SAVED);
    stopSaving(s, Mode::Unreadable, KEPT_IN_PLACE_NOTICE);
  } else {
    Log::error(what + "; kept as " + aside + ", starting empty" + NOT_SAVED);
    stopSaving(s, Mode::Unreadable, KEPT_ASIDE_NOTICE);
  }
}

/// A stored text the store cannot read whole: kept aside before the next write replaces it.
void cannotReadAll(StoreState& s, const std::string& text, Readable readable,
                   const std::string& nonTextKeys) {
  std::string aside;
  std::string why = "another running game writes here";
  if (s.mode != Mode::Busy) aside = s.backend->keepAside(text, readable == Readable::Partly, why);
  if (aside.empty() && s.mode != Mode::Busy) stopSaving(s, Mode::Unreadable, KEPT_IN_PLACE_NOTICE);
  if (!aside.empty()) {
    rebase(s);
    if (readable == Readable::No) setNotice(s, RESTARTED_NOTICE);
  }
  std::string kept =
      aside.empty() ? "cannot be kept aside (" + why + "), left in place" : "kept as " + aside;
  std::string after = s.mode != Mode::Saving ? NOT_SAVED : "";
  if (readable == Readable::No) {
    Log::error(s.backend->where() + " is unreadable; " + kept + ", starting empty" + after);
  } else {
    Log::error(s.backend->where() + " holds values that are not texts (" + nonTextKeys + "); " +
               kept + ", the text values are read" + after);
  }
}
}  // namespace

// [SECTION] Opening and reading again
fs::path KeyValueStore::defaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "sanguo";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "sanguo";
  }
  return fs::path("sanguo-data");
}

void KeyValueStore::open(const fs::path& folder) {
  StoreState& s = state();
  // The old backend goes first: it may hold this folder's claim.
  s.backend.reset();
  s.values.clear();
  s.base.reset();
  s.mode = Mode::Saving;
  s.dirty = false;
  setNotice(s, {});
  s.backend = store::makeBackend(folder);

  std::string why;
  switch (s.backend->claim(why)) {
    case store::Claim::Writer:
      break;
    case store::Claim::Busy:
      Log::error(s.backend->where() + " is in use by another running copy of the game; its " +
                 "record is read" + NOT_SAVED);
      stopSaving(s, Mode::Busy, BUSY_NOTICE);
      break;
    case store::Claim::Open:
      if (!why.empty()) Log::info(why + "; every save checks the record first");
      break;
  }

  store::Stored stored = s.backend->read();
  if (stored.kind == store::Stored::Kind::None) return;
  if (stored.kind == store::Stored::Kind::Unreadable) {
    cannotRead(s, stored.why);
    return;
  }
  s.base = stored.text;
  std::string nonTextKeys;
  Readable readable = parseInto(stored.text, s.values, nonTextKeys);
  if (readable != Readable::Yes) cannotReadAll(s, stored.text, readable, nonTextKeys);
}

void KeyValueStore::reload() {
  StoreState& s = state();
  if (!s.backend || s.dirty || (s.mode != Mode::Saving && s.mode != Mode::Busy)) return;
  store::Stored now = s.backend->read();
  if (unchangedSince(now, s.base)) return;
  std::map<std::string, std::string> values;
  std::string nonTextKeys;
  if (now.kind == store::Stored::Kind::Text) {
    // Anything less than a whole read is left for the next save to find changed.
    if (parseInto(now.text, values, nonTextKeys) != Readable::Yes) return;
    s.base = now.text;
  } else if (now.kind == store::Stored::Kind::None) {
    s.base.reset();
  } else {
    return;
  }
  s.values = std::move(values);
  Log::info(s.backend->where() + " was saved by another copy of the game; read again");
}

// [SECTION] Keys
bool KeyValueStore::hasKey(const std::string& key) {
  return state().values.count(key) > 0;
}

std::optional<std::string> KeyValueStore::getString(const std::string& key) {
  auto& v = state().values;
  auto it = v.find(key);
  if (it == v.end()) return std::nullopt;
  return it->second;
}

void KeyValueStore::setString(const std::string& key, const std::string& value) {
  StoreState& s = state();
  s.values[key] = value;
  s.dirty = true;
  flush();
}

void KeyValueStore::deleteKey(const std::string& key) {
  StoreState& s = state();
  if (!s.values.erase(key)) return;
  s.dirty = true;
  flush();
}

const std::map<std::string, std::string>& KeyValueStore::all() {
  return state().values;
}

bool KeyValueStore::saving() {
  return state().mode == Mode::Saving;
}

const std::string& KeyValueStore::notice() {
  return state().notice;
}

// [SECTION] Saving
void KeyValueStore::flush() {
  StoreState& s = state();
  // Never opened, or what is stored is not this run's to replace.
  if (!s.backend || s.mode != Mode::Saving) return;
  // The engine's one JSON flavour; the keys go in sorted, as the map holds them.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string text = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  const std::string where = s.backend->where();
  if (text.size() > storefile::MAX_FILE_BYTES) {
    // Written, it could not be read back: the next start would keep it aside.
    Log::error("the store's text has grown to " + std::to_string(text.size()) +
               " bytes, more than a store may hold; " + where + " keeps the previous record" +
               NOT_SAVED);
    stopSaving(s, Mode::TooLarge, TOO_LARGE_NOTICE);
    return;
  }
  if (!unchangedSince(s.backend->read(), s.base)) {
    Log::error(where + " was saved by another copy of the game after this run read it; " +
               "that record stays" + NOT_SAVED);
    stopSaving(s, Mode::Diverged, DIVERGED_NOTICE);
    return;
  }
  store::Written w = s.backend->write(text);
  if (w.published) {
    s.base = text;
    s.dirty = false;
  }
  if (w.why.empty()) {
    if (s.notice == SAVE_FAILED_NOTICE) setNotice(s, {});
  } else if (w.published) {
    Log::error("saved to " + where + ", but the save may not outlast a power loss (" + w.why + ")");
  } else {
    Log::error("cannot save to " + where + " (" + w.why + "); the previous record stays");
    setNotice(s, SAVE_FAILED_NOTICE);
  }
}

}  // namespace engine
