#include "platform/ads/WebAdHost.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/ads/HostAnswer.h"
#include "platform/log/Log.h"

// [SECTION] The page's side
// Every read of the page's host and every call into it runs inside a try: the host may be
// missing, may throw from a method or a getter, or may answer with anything at all. What it
// threw comes back as a text for the game's log; nothing it does can end a frame.
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

namespace {
// clang-format off
// 1: the page's host is there and adverts are on; 0: off or no host; -1: reading it threw.
EM_JS(int, adsHostOn, (), {
  try {
    var host = window.sanguoAdsHost;
    if (!host) return 0;
    return host.switchedOff ? 0 : 1;
  } catch (e) {
    return -1;
  }
});
// One operation as JSON {op, ad, request, kind, style, layout}; what the host threw (a new
// text), or 0.
EM_JS(char*, adsHostCall, (const char* json), {
  var op = "a call";
  try {
    var host = window.sanguoAdsHost;
    if (!host) return 0;
    var c = JSON.parse(UTF8ToString(json));
    op = c.op;
    switch (c.op) {
      case "systemInfo": host.systemInfo(); break;
      case "create": host.create(c.ad, c.kind, c.style, c.layout); break;
      case "setPosition": host.setPosition(c.ad, c.style.left, c.style.top); break;
      case "load": host.load(c.ad, c.request); break;
      case "show": host.show(c.ad, c.request); break;
      case "hide": host.hide(c.ad); break;
      case "destroy": host.destroy(c.ad); break;
    }
    return 0;
  } catch (e) {
    var what = "something that cannot be shown";
    try { what = String(e).slice(0, 200); } catch (ignored) {}
    return stringToNewUTF8("its " + op + " threw: " + what);
  }
});
// The answers queued since the last frame, as the host's text; or, with *failed set to 1,
// why there are none to read. 0 when there is no host.
EM_JS(char*, adsHostTakeEvents, (int* failed, int maxBytes), {
  function fail(why) {
    HEAP32[failed >> 2] = 1;
    return stringToNewUTF8(why);
  }
  try {
    var host = window.sanguoAdsHost;
    if (!host) return 0;
    var text = host.takeEvents();
    if (typeof text !== "string") return fail("its takeEvents gave a " + typeof text + ", not a text");
    if (text.length > maxBytes || lengthBytesUTF8(text) > maxBytes) {
      return fail("its answers of more than " + maxBytes + " bytes were not read");
    }
    return stringToNewUTF8(text);
  } catch (e) {
    var what = "something that cannot be shown";
    try { what = String(e).slice(0, 200); } catch (ignored) {}
    return fail("its takeEvents threw: " + what);
  }
});
// clang-format on

int hostOn() {
  int on = adsHostOn();
  if (on < 0) engine::Log::error("advert host: reading the page's host threw; adverts are off");
  return on > 0;
}

// The text a page function gave, freed; empty for none.
std::string taken(char* text) {
  if (!text) return {};
  std::string out(text);
  std::free(text);
  return out;
}
}  // namespace
#else
namespace {
bool hostOn() {
  return false;
}
}  // namespace
#endif

namespace engine::ads {

using Json = nlohmann::ordered_json;

// [SECTION] The game's side

WebAdHost::WebAdHost() : WebAdHost(hostOn()) {}

WebAdHost::WebAdHost(bool hostOn) : off_(!hostOn) {}

void WebAdHost::send(const Json& call) {
#ifdef __EMSCRIPTEN__
  if (off_) return;
  // A unit name from a scene may hold bytes that are not UTF-8; they must not stop the call.
  std::string threw =
      taken(adsHostCall(call.dump(-1, ' ', false, Json::error_handler_t::replace).c_str()));
  if (!threw.empty()) Log::error("advert host: " + threw);
#else
  (void)call;
#endif
}

void WebAdHost::requestSystemInfo() {
  send({{"op", "systemInfo"}});
}

void WebAdHost::requestLoad(AdHandle ad, int request) {
  // Loads the host never answers would pile up here.
  if (loads_.size() >= MAX_WAITING) {
    for (auto it = loads_.begin(); it != loads_.end();) {
      it = waiting(it->first) ? std::next(it) : loads_.erase(it);
    }
  }
  loads_[request] = ad;
  send({{"op", "load"}, {"ad", ad}, {"request", request}});
}

void WebAdHost::requestShow(AdHandle ad, int request) {
  send({{"op", "show"}, {"ad", ad}, {"request", request}});
}

void WebAdHost::changed(AdHandle ad, const AdCall& call) {
  Json style{{"left", call.style.left},
             {"top", call.style.top},
             {"width", call.style.width},
             {"height", call.style.height}};
  if (call.op.rfind("create", 0) == 0) {
    const AdState* state = advert(ad);
    const char* kind = !state                          ? "video"
                       : state->kind == AdKind::Banner ? "banner"
                       : state->kind == AdKind::Custom ? "custom"
                                                       : "video";
    send({{"op", "create"}, {"ad", ad}, {"kind", kind}, {"style", style}, {"layout", call.layout}});
  } else if (call.op == "setPosition") {
    send({{"op", "setPosition"}, {"ad", ad}, {"style", style}});
  } else if (call.op == "hide" || call.op == "destroy") {
    send({{"op", call.op}, {"ad", ad}});
  }
  // A show goes out through requestShow, with its answer's id.
}

// The page asked in the run the request came from: only the game's side is taken up.
void WebAdHost::resumed(AdHandle ad, int request, bool show) {
  if (!show) loads_[request] = ad;
}

void WebAdHost::pump(double /*realSeconds*/) {
#ifdef __EMSCRIPTEN__
  if (off_) return;
  int failed = 0;
  std::string events = taken(adsHostTakeEvents(&failed, static_cast<int>(MAX_BATCH_BYTES)));
  if (failed) {
    Log::error("advert host: " + events);
    return;
  }
  if (answersHeard && events != "[]") answersHeard(events);
  deliver(events);
#endif
}

void WebAdHost::take(const Json& e) {
  HostAnswer a(e);
  const std::string& type = a.type();
  // Every field is read before anything is told, so a bad answer changes nothing.
  if (type == "systemInfo") {
    double width = a.size("width"), height = a.size("height");
    answerSystemInfo(width, height);
  } else if (type == "answer") {
    int request = a.whole("request"), code = a.whole("code");
    bool ok = a.flag("ok");
    std::string message = a.text("message");
    auto load = loads_.find(request);
    AdHandle loaded = load == loads_.end() ? 0 : load->second;
    if (load != loads_.end()) loads_.erase(load);
    // A failed load nobody waits on goes where the host reports every failure.
    bool heard = hasFailureCallback(request);
    answer(request, ok, code, message);
    if (!ok && loaded && !heard) reportError(loaded, code, message);
  } else if (type == "resize") {
    AdHandle ad = a.whole("ad");
    double width = a.size("width"), height = a.size("height");
    reportResize(ad, width, height);
  } else if (type == "load") {
    AdHandle ad = a.whole("ad");
    reportLoad(ad, a.whole("reward"));
  } else if (type == "error") {
    AdHandle ad = a.whole("ad");
    int code = a.whole("code");
    reportError(ad, code, a.text("message"));
  } else if (type == "close") {
    AdHandle ad = a.whole("ad");
    bool ended = a.flag("ended");
    reportClose(ad, ended, a.text("message"));
  }
  // Another type is from a newer host: nothing here listens for it.
}

void WebAdHost::deliver(const std::string& eventsJson) {
  if (eventsJson.size() > MAX_BATCH_BYTES) {
    Log::error("advert host: its answers of more than " + std::to_string(MAX_BATCH_BYTES) +
               " bytes were not read");
    return;
  }
  if (eventsJson.find_first_not_of(" \t\r\n") == std::string::npos) return;
  auto events = Json::parse(std::string_view(eventsJson), nullptr, false);
  if (!events.is_array()) {
    // Repeated every frame by a broken host; the log counts it on one line.
    Log::error("advert host: its answers are not a JSON list");
    return;
  }
  for (const auto& e : events) {
    try {
      take(e);
    } catch (const BadHostAnswer& bad) {
      Log::error(std::string("advert host: ") + bad.what() + "; it is not heard");
    } catch (const std::exception& failure) {
      // What the game's handling of an answer threw must not end the frame.
      Log::error(std::string("advert host: an answer's handling failed: ") + failure.what());
    }
  }
}

}  // namespace engine::ads
