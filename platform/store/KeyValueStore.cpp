#include "platform/store/KeyValueStore.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {
struct StoreState {
  fs::path file;
  std::map<std::string, std::string> values;
};
StoreState& state() {
  static StoreState s;
  return s;
}
const char* const STORE_FILE = "store.json";

#ifdef __EMSCRIPTEN__
// clang-format off
EM_JS(char*, storeLoadAll, (), {
  var text = "{}";
  try { text = window.localStorage.getItem("sanguo.store") || "{}"; } catch (e) {}
  return stringToNewUTF8(text);
});
EM_JS(void, storeSaveAll, (const char* text), {
  try { window.localStorage.setItem("sanguo.store", UTF8ToString(text)); } catch (e) {}
});
EM_JS(void, storeKeepAside, (const char* text), {
  try { window.localStorage.setItem("sanguo.store.unreadable", UTF8ToString(text)); } catch (e) {}
});
// clang-format on
#endif

enum class Readable { Yes, Partly, No };

/// Reads the text values of a stored object. Partly: it held values that are not texts,
/// which the store cannot give back and would drop at the next write.
Readable parseInto(const std::string& text, std::map<std::string, std::string>& out,
                   std::string& nonTextKeys) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return Readable::No;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string()) {
      out[it.key()] = it.value().get<std::string>();
    } else {
      nonTextKeys += (nonTextKeys.empty() ? "" : ", ") + it.key();
    }
  }
  return nonTextKeys.empty() ? Readable::Yes : Readable::Partly;
}
}  // namespace

fs::path KeyValueStore::defaultFolder() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "sanguo";
  if (const char* home = std::getenv("HOME"); home && *home) {
    return fs::path(home) / ".local" / "share" / "sanguo";
  }
  return fs::path("sanguo-data");
}

void KeyValueStore::open(const fs::path& folder) {
  StoreState& s = state();
  s.values.clear();
  s.file = folder / STORE_FILE;
#ifdef __EMSCRIPTEN__
  char* loaded = storeLoadAll();
  std::string text = loaded;
  std::free(loaded);
#else
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::ifstream in(s.file, std::ios::binary);
  if (!in) return;
  std::ostringstream ss;
  ss << in.rdbuf();
  in.close();
  std::string text = ss.str();
#endif
  std::string nonTextKeys;
  Readable readable = parseInto(text, s.values, nonTextKeys);
  if (readable == Readable::Yes) return;
    // Whatever the store cannot read is kept aside before the next write replaces it.
#ifdef __EMSCRIPTEN__
  storeKeepAside(text.c_str());
  std::string aside = "the browser's key sanguo.store.unreadable";
  std::string source = "the browser's stored data";
#else
  fs::path asidePath = s.file;
  asidePath += ".unreadable";
  std::string aside = asidePath.string();
  std::string source = "store file " + s.file.string();
  if (readable == Readable::No) {
    fs::rename(s.file, asidePath, ec);
  } else {
    fs::copy_file(s.file, asidePath, fs::copy_options::overwrite_existing, ec);
  }
  if (ec) Log::error("cannot keep " + s.file.string() + " aside: " + ec.message());
#endif
  if (readable == Readable::No) {
    Log::error(source + " is unreadable; kept as " + aside + ", starting empty");
  } else {
    Log::error(source + " holds values that are not texts (" + nonTextKeys + "); kept as " + aside +
               ", the text values are read");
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
  nlohmann::json j = nlohmann::json::object();
  for (auto& [k, v] : s.values) j[k] = v;
  std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
#ifdef __EMSCRIPTEN__
  storeSaveAll(text.c_str());
#else
  if (s.file.empty()) return;  // never opened: memory only
  fs::path tmp = s.file;
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      Log::error("cannot write the store file " + tmp.string());
      return;
    }
  }
  std::error_code ec;
  fs::rename(tmp, s.file, ec);
  if (ec) Log::error("cannot replace the store file " + s.file.string() + ": " + ec.message());
#endif
}

}  // namespace engine
