#include "platform/store/KeyValueStore.h"

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/StoreFile.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {
struct StoreState {
  fs::path file;
  std::map<std::string, std::string> values;
  /// Set when what is stored could not be read or kept aside: writing would replace it, so
  /// this run's changes stay in memory.
  bool memoryOnly = false;
};
StoreState& state() {
  static StoreState s;
  return s;
}
const char* const STORE_FILE = "store.json";

#ifdef __EMSCRIPTEN__
// Each answers an empty text on success, or the browser's error: storage can be disabled
// (access throws) or full (a quota error), and the game goes on either way.
// clang-format off
EM_JS(char*, storeLoadAll, (), {
  var text;
  try {
    var stored = window.localStorage.getItem("sanguo.store");
    text = stored === null ? "none:" : "text:" + stored;
  } catch (e) { text = "error:" + e; }
  return stringToNewUTF8(text);
});
EM_JS(char*, storeSaveAll, (const char* text), {
  var result = "";
  try { window.localStorage.setItem("sanguo.store", UTF8ToString(text)); } catch (e) { result = "" + e; }
  return stringToNewUTF8(result);
});
// Keeps text under a key of its own, "sanguo.store.unreadable.<ms since 1970>[-n]"; answers
// "key:<name>" or "error:<message>".
EM_JS(char*, storeKeepAside, (const char* text), {
  var result;
  try {
    var storage = window.localStorage;
    var base = "sanguo.store.unreadable." + Date.now();
    var key = base;
    for (var n = 2; storage.getItem(key) !== null; ++n) key = base + "-" + n;
    storage.setItem(key, UTF8ToString(text));
    result = "key:" + key;
  } catch (e) { result = "error:" + e; }
  return stringToNewUTF8(result);
});
// clang-format on

std::string takeText(char* text) {
  std::string s = text;
  std::free(text);
  return s;
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.rfind(prefix, 0) == 0;
}
#endif

enum class Readable { Yes, Partly, No };

/// Reads the text values of a stored object. Partly: it held values that are not texts,
/// which the store cannot give back and would drop at the next write.
Readable parseInto(const std::string& text, std::map<std::string, std::string>& out,
                   std::string& nonTextKeys) {
  auto j = nlohmann::ordered_json::parse(text, nullptr, false);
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
}  // namespace

fs::path KeyValueStore::defaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "sanguo";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "sanguo";
  }
  return fs::path("sanguo-data");
}

namespace {
const char* const NOT_SAVED = "; this run is not saved";

/// Reads what is stored; false when there is nothing to parse. Only "none stored" means a
/// fresh record may be written: any other failure is logged, whatever could be moved is
/// kept aside, and the store turns memory-only so the unread data is never replaced.
bool loadText(StoreState& s, std::string& text) {
#ifdef __EMSCRIPTEN__
  std::string r = takeText(storeLoadAll());
  if (startsWith(r, "text:")) {
    text = r.substr(5);
    return true;
  }
  if (startsWith(r, "none:")) return false;
  s.memoryOnly = true;
  Log::error("the browser's stored data cannot be read (" + r.substr(6) + "); starting empty" +
             NOT_SAVED);
  return false;
#else
  std::error_code ec;
  fs::create_directories(s.file.parent_path(), ec);  // a failure shows in the read
  ec = storefile::readAll(s.file, text);
  if (!ec) return true;
  if (ec == std::errc::no_such_file_or_directory) return false;
  s.memoryOnly = true;
  fs::path aside;
  std::string what = "store file " + s.file.string() + " cannot be read (" + ec.message() + ")";
  if (auto keepEc = storefile::keepAside(s.file, false, aside)) {
    Log::error(what + " nor kept aside (" + keepEc.message() + "); left in place, starting empty" +
               NOT_SAVED);
  } else {
    Log::error(what + "; kept as " + aside.string() + ", starting empty" + NOT_SAVED);
  }
  return false;
#endif
}

/// Keeps the stored data aside under a name of its own and says where, or, when that
/// fails, says why in why, turns the store memory-only and answers empty.
std::string keepAside(StoreState& s, const std::string& text, bool copy, std::string& why) {
#ifdef __EMSCRIPTEN__
  (void)copy;
  std::string r = takeText(storeKeepAside(text.c_str()));
  if (startsWith(r, "key:")) return "the browser's key " + r.substr(4);
  why = r.substr(6);
#else
  (void)text;
  fs::path aside;
  auto ec = storefile::keepAside(s.file, copy, aside);
  if (!ec) return aside.string();
  why = ec.message();
#endif
  s.memoryOnly = true;
  return {};
}
}  // namespace

void KeyValueStore::open(const fs::path& folder) {
  StoreState& s = state();
  s.values.clear();
  s.memoryOnly = false;
  s.file = folder / STORE_FILE;
  std::string text;
  if (!loadText(s, text)) return;
  std::string nonTextKeys;
  Readable readable = parseInto(text, s.values, nonTextKeys);
  if (readable == Readable::Yes) return;
#ifdef __EMSCRIPTEN__
  std::string source = "the browser's stored data";
#else
  std::string source = "store file " + s.file.string();
#endif
  // Whatever the store cannot read is kept aside before the next write replaces it.
  std::string why;
  std::string aside = keepAside(s, text, readable == Readable::Partly, why);
  std::string kept =
      aside.empty() ? "cannot be kept aside (" + why + "), left in place" : "kept as " + aside;
  std::string after = s.memoryOnly ? NOT_SAVED : "";
  if (readable == Readable::No) {
    Log::error(source + " is unreadable; " + kept + ", starting empty" + after);
  } else {
    Log::error(source + " holds values that are not texts (" + nonTextKeys + "); " + kept +
               ", the text values are read" + after);
  }
}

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
  state().values[key] = value;
  flush();
}

void KeyValueStore::deleteKey(const std::string& key) {
  if (state().values.erase(key)) flush();
}

const std::map<std::string, std::string>& KeyValueStore::all() {
  return state().values;
}

void KeyValueStore::flush() {
  StoreState& s = state();
  if (s.memoryOnly || s.file.empty()) return;  // never opened, or what is stored is kept
  // The engine's one JSON flavour; the keys go in sorted, as the map holds them.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string text = j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
#ifdef __EMSCRIPTEN__
  std::string error = takeText(storeSaveAll(text.c_str()));
  if (!error.empty())
    Log::error("cannot save to the browser's storage (" + error + "); playing on");
#else
  if (auto ec = storefile::replaceDurably(s.file, text)) {
    Log::error("cannot save the store file " + s.file.string() + " (" + ec.message() +
               "); the previous record stays");
  }
#endif
}

}  // namespace engine
