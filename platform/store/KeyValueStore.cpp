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
// clang-format on
#endif

void parseInto(const std::string& text, std::map<std::string, std::string>& out, bool& ok) {
  auto j = nlohmann::json::parse(text, nullptr, false);
  ok = !j.is_discarded() && j.is_object();
  if (!ok) return;
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (it.value().is_string()) out[it.key()] = it.value().get<std::string>();
  }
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
  char* text = storeLoadAll();
  bool ok = true;
  parseInto(text, s.values, ok);
  std::free(text);
  if (!ok) Log::error("the browser's stored data is unreadable; starting empty");
#else
  std::error_code ec;
  fs::create_directories(folder, ec);
  std::ifstream in(s.file, std::ios::binary);
  if (!in) return;
  std::ostringstream ss;
  ss << in.rdbuf();
  in.close();
  bool ok = true;
  parseInto(ss.str(), s.values, ok);
  if (!ok) {
    fs::path aside = s.file;
    aside += ".unreadable";
    fs::rename(s.file, aside, ec);
    Log::error("store file " + s.file.string() + " is unreadable; kept as " + aside.string());
  }
#endif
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
