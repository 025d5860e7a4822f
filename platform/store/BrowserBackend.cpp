// The store in the page's local storage, under "sanguo.store". Whether this tab is the one
// writer was asked by the page before the game started (web/shell.html, with Web Locks).
// Storage can be disabled (access throws) or full (a quota error); every call answers the
// browser's error as text, and the game goes on either way.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

#include "platform/store/StoreBackend.h"
#include "platform/store/StoreFile.h"

namespace engine::store {
namespace {

// Each answers "<kind>:<text>".
// clang-format off
EM_JS(char*, storeClaim, (), {
  var claim = typeof window.sanguoStoreClaim === "string" ? window.sanguoStoreClaim
                                                           : "open:the page asked for no claim";
  return stringToNewUTF8(claim);
});
// none:, text:<stored>, large:<length> (left in the browser, never copied in) or error:<why>.
EM_JS(char*, storeLoadAll, (double limit), {
  var text;
  try {
    var stored = window.localStorage.getItem("sanguo.store");
    if (stored === null) text = "none:";
    else if (stored.length > limit) text = "large:" + stored.length;
    else text = "text:" + stored;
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

std::string after(const std::string& s) {
  auto colon = s.find(':');
  return colon == std::string::npos ? s : s.substr(colon + 1);
}

class BrowserBackend : public StoreBackend {
 public:
  [[nodiscard]] std::string where() const override { return "the browser's storage"; }

  Claim claim(std::string& why) override {
    std::string r = takeText(storeClaim());
    if (r == "writer") return Claim::Writer;
    if (r == "busy") return Claim::Busy;
    why = "no tab holds the browser's writer lock (" + after(r) + ")";
    return Claim::Open;
  }

  Stored read() override {
    Stored s;
    std::string r = takeText(storeLoadAll(static_cast<double>(storefile::MAX_FILE_BYTES)));
    if (startsWith(r, "none:")) return s;
    if (startsWith(r, "text:") && r.size() - 5 <= storefile::MAX_FILE_BYTES) {
      s.kind = Stored::Kind::Text;
      s.text = r.substr(5);
      return s;
    }
    s.kind = Stored::Kind::Unreadable;
    s.why = startsWith(r, "error:")
                ? after(r)
                : "larger than the " + std::to_string(storefile::MAX_FILE_BYTES >> 20) +
                      " MiB a store may hold";
    return s;
  }

  std::string keepAside(const std::string& text, bool /*copy*/, std::string& why) override {
    // Nothing can be moved within the storage: what was read is copied under a key of its
    // own, and the next save replaces the original. What could not be read stays.
    if (text.empty()) {
      why = "it could not be read into the game to be copied";
      return {};
    }
    std::string r = takeText(storeKeepAside(text.c_str()));
    if (startsWith(r, "key:")) return "the browser's key " + r.substr(4);
    why = after(r);
    return {};
  }

  Written write(const std::string& text) override {
    Written w;
    w.why = takeText(storeSaveAll(text.c_str()));
    w.published = w.why.empty();
    return w;
  }
};

}  // namespace

std::unique_ptr<StoreBackend> makeBackend(const std::filesystem::path& /*folder*/) {
  return std::make_unique<BrowserBackend>();
}

}  // namespace engine::store
#endif
