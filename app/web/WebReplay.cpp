#include "app/web/WebReplay.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "app/replay/Recorder.h"
#include "platform/ads/AdHost.h"
#include "platform/ads/WebAdHost.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

// The asset paths the page overrode (window.sanguoAssetOverlay), one a line.
EM_JS(char*, overlayNames, (), {
  var overlay = window.sanguoAssetOverlay || {};
  return stringToNewUTF8(Object.keys(overlay).join("\n"));
});

// Hands the page the recording as it stood at the first error.
EM_JS(void, keepAtError, (const char* json), { window.sanguoReplayAtError = UTF8ToString(json); });

namespace web {
namespace {

replay::Recorder& recorder() {
  static replay::Recorder r;
  return r;
}
bool keptAtError = false;

void hearAnswers(const std::string& eventsJson) {
  if (replay::Recorder* r = replay::Recorder::active()) r->adAnswers(eventsJson);
}

}  // namespace

void startRecording(unsigned seed, const std::string& deviceLanguage,
                    const std::string& namedLanguage) {
  replay::Start start;
  start.build = replay::buildId();
  start.seed = seed;
  start.deviceLanguage = deviceLanguage;
  start.namedLanguage = namedLanguage;
  start.store = engine::KeyValueStore::all();
  start.host = replay::AdHostKind::Web;
  start.adsOff = engine::ads::AdHost::get().switchedOff();
  // Split by hand: a string stream would bring the standard library's locale machinery,
  // a tenth of the module, into the download.
  char* names = overlayNames();
  std::string_view rest(names);
  while (!rest.empty()) {
    std::size_t end = std::min(rest.find('\n'), rest.size());
    if (end > 0) start.overlay.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  std::free(names);
  recorder().begin(std::move(start), engine::Log::errorCount());
  replay::Recorder::setActive(&recorder());
  engine::ads::WebAdHost::answersHeard = hearAnswers;
}

void afterFrame() {
  if (keptAtError) return;
  if (recorder().errorSeen()) {
    keptAtError = true;
    keepAtError(recorder().toJson().dump().c_str());
  }
}

}  // namespace web

/// The recording so far as one JSON document (app/replay/Recording.h); lastPart: only the
/// part from the newest scene load.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sanguo_replay(int lastPart) {
  static std::string text;
  text = web::recorder()
             .toJson(lastPart != 0)
             .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return text.c_str();
}
