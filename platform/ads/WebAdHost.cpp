#include "platform/ads/WebAdHost.h"

#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdlib>

namespace {
// clang-format off
// 1: the page's host is there and adverts are on; 0: off or no host.
EM_JS(int, adsHostOn, (), {
  var host = window.sanguoAdsHost;
  return host && !host.switchedOff ? 1 : 0;
});
// One operation as JSON {op, ad, request, kind, style, layout}; a host that throws is logged
// by the page and the game goes on.
EM_JS(void, adsHostCall, (const char* json), {
  var host = window.sanguoAdsHost;
  if (!host) return;
  var c = JSON.parse(UTF8ToString(json));
  try {
    switch (c.op) {
      case "systemInfo": host.systemInfo(); break;
      case "create": host.create(c.ad, c.kind, c.style, c.layout); break;
      case "setPosition": host.setPosition(c.ad, c.style.left, c.style.top); break;
      case "load": host.load(c.ad, c.request); break;
      case "show": host.show(c.ad, c.request); break;
      case "hide": host.hide(c.ad); break;
      case "destroy": host.destroy(c.ad); break;
    }
  } catch (e) { console.error("ERROR advert host: " + e); }
});
EM_JS(char*, adsHostTakeEvents, (), {
  var host = window.sanguoAdsHost;
  return stringToNewUTF8(host ? host.takeEvents() : "[]");
});
// clang-format on

void send(const nlohmann::json& call) {
  adsHostCall(call.dump().c_str());
}
}  // namespace
#else
namespace {
int adsHostOn() {
  return 0;
}
void send(const nlohmann::json&) {}
}  // namespace
#endif

namespace engine::ads {

WebAdHost::WebAdHost() : off_(adsHostOn() == 0) {}

void WebAdHost::requestSystemInfo() {
  send({{"op", "systemInfo"}});
}

void WebAdHost::requestLoad(AdHandle ad, int request) {
  loads_[request] = ad;
  send({{"op", "load"}, {"ad", ad}, {"request", request}});
}

void WebAdHost::requestShow(AdHandle ad, int request) {
  send({{"op", "show"}, {"ad", ad}, {"request", request}});
}

void WebAdHost::changed(AdHandle ad, const AdCall& call) {
  nlohmann::json style{{"left", call.style.left},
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

void WebAdHost::pump(double /*realSeconds*/) {
#ifdef __EMSCRIPTEN__
  char* text = adsHostTakeEvents();
  std::string events(text);
  std::free(text);
  if (answersHeard && events != "[]") answersHeard(events);
  deliver(events);
#endif
}

void WebAdHost::take(const nlohmann::json& e) {
  if (!e.is_object() || !e.contains("type")) return;
  std::string type = e.value("type", "");
  AdHandle ad = e.value("ad", 0);
  int code = e.value("code", 0);
  std::string message = e.value("message", "");
  if (type == "systemInfo") {
    answerSystemInfo(e.value("width", 0.0), e.value("height", 0.0));
  } else if (type == "answer") {
    int request = e.value("request", 0);
    bool ok = e.value("ok", false);
    auto load = loads_.find(request);
    AdHandle loaded = load == loads_.end() ? 0 : load->second;
    if (load != loads_.end()) loads_.erase(load);
    // A failed load nobody waits on goes where the host reports every failure.
    bool heard = hasFailureCallback(request);
    answer(request, ok, code, message);
    if (!ok && loaded && !heard) reportError(loaded, code, message);
  } else if (type == "resize") {
    reportResize(ad, e.value("width", 0.0), e.value("height", 0.0));
  } else if (type == "load") {
    reportLoad(ad, e.value("reward", 0));
  } else if (type == "error") {
    reportError(ad, code, message);
  } else if (type == "close") {
    reportClose(ad, e.value("ended", false), message);
  }
}

void WebAdHost::deliver(const std::string& eventsJson) {
  auto events = nlohmann::json::parse(eventsJson, nullptr, false);
  if (!events.is_array()) {
    Log::error("advert host: its answers are not a JSON list");
    return;
  }
  for (const auto& e : events) {
    try {
      take(e);
    } catch (const nlohmann::json::exception&) {
      // A page's host that sends a number as text is logged once per answer and skipped.
      Log::error("advert host: an answer of the wrong shape: " + e.dump().substr(0, 200));
    }
  }
}

}  // namespace engine::ads
