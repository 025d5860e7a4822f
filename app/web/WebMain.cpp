// The web front end: the game on the page's canvas through WebGL2, driven by the browser's
// animation frames, with the state dump exported to the page for its tests.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/BattleDrill.h"
#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/sim/StateDump.h"
#include "app/web/LateAssets.h"
#include "app/web/WebAssetOverlay.h"
#include "app/web/WebBench.h"
#include "app/web/WebInput.h"
#include "app/web/WebRenderOptions.h"
#include "app/web/WebReplay.h"
#include "core/场景进度.h"
#include "platform/ads/WebAdHost.h"
#include "platform/audio/device/OpenAlDevice.h"
#include "platform/audio/device/WebAudioUnlock.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

// A mark on the page's timeline, so that a measurement can tell where the start-up goes.
EM_JS(void, sanguoMark, (const char* name), { performance.mark(UTF8ToString(name)); });
// The game step's cost, summed for the page's measurement of play (tools/measure-web.mjs).
EM_JS(void, sanguoStepTaken, (double ms), {
  var s = window.sanguoStep || (window.sanguoStep = {frames : 0, totalMs : 0});
  s.frames += 1;
  s.totalMs += ms;
});

// The languages the page read (web/shell.html): "device" from navigator.languages, "named"
// from ?lang= (empty when the address names none), written into out.
EM_JS(void, pageLanguage, (const char* which, char* out, int size), {
  var langs = window.sanguoLanguage || {};
  stringToUTF8(String(langs[UTF8ToString(which)] || ""), out, size);
});

namespace {

constexpr const char* CANVAS = "#canvas";
// Phones report pixel ratios of 3 and more; past 2 the extra pixels cost more fill than
// they show.
constexpr double MAX_PIXEL_RATIO = 2.0;

std::string pageString(const char* which) {
  char value[16] = {};
  pageLanguage(which, value, static_cast<int>(sizeof value));
  // A page that read nothing leaves the game in English, as for any non-Chinese device.
  if (!*value && std::string_view(which) == "device") return "en";
  return value;
}

FrameLoop* loop = nullptr;
double lastTime = 0;
std::string bench;  ///< the page's measured scene, set up once the game scenes' assets are here

glm::ivec2 fitCanvas() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(CANVAS, &cssW, &cssH);
  double ratio = std::min(emscripten_get_device_pixel_ratio(), MAX_PIXEL_RATIO);
  glm::ivec2 want(static_cast<int>(std::lround(cssW * ratio)),
                  static_cast<int>(std::lround(cssH * ratio)));
  glm::ivec2 have(0);
  emscripten_get_canvas_element_size(CANVAS, &have.x, &have.y);
  if (want != have && want.x > 0 && want.y > 0) {
    emscripten_set_canvas_element_size(CANVAS, want.x, want.y);
    have = want;
  }
  return have;
}

// The clips left out of the first package (cmake/Audio.cmake), comma-separated.
#ifndef SANGUO_LATE_CLIPS
#define SANGUO_LATE_CLIPS ""
#endif

void prefetchLateClips() {
  std::string_view rest = SANGUO_LATE_CLIPS;
  while (!rest.empty()) {
    const std::size_t comma = rest.find(',');
    engine::OpenAlDevice::prefetch(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
  }
}

// The package holds the glyphs of the title screen; the whole atlas
// comes once the first frame is drawn, long before a player reaches the game's HUD.
constexpr const char* WHOLE_GLYPH_ATLAS = "glyphs/ui.glyphs";

// What the game scenes need and the first frame does not: their assets and the whole glyph
// atlas. A scene load waits for both (a HUD drawn before its glyphs would show gaps).
int fetchesLeft = 2;
// A page that waits for the measured scene can tell when it runs.
EM_JS(void, sanguoBenchStarted, (), { window.sanguoBenchStarted = true; });

void fetched() {
  if (--fetchesLeft > 0) return;
  // Released whatever came: a load that still misses its scene logs so and keeps the title.
  if (loop) loop->holdSceneLoads(false);
  if (!bench.empty() && web::startBench(bench)) sanguoBenchStarted();
}

void fetchGameAssets() {
  web::fetchLateAssets(SANGUO_ASSET_DIR, [](bool) { fetched(); });
}

void fetchWholeGlyphAtlas() {
  emscripten_async_wget_data(
      WHOLE_GLYPH_ATLAS, nullptr,
      [](void*, void* data, int size) {
        if (loop) {
          loop->replaceGlyphAtlas(
              std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
        }
        fetched();
      },
      [](void*) {
        engine::Log::error(std::string("cannot fetch ") + WHOLE_GLYPH_ATLAS +
                           "; only the title screen's texts show");
        fetched();
      });
}

void tick() {
  double now = emscripten_get_now();
  double step = lastTime > 0 ? (now - lastTime) / 1000.0 : 1.0 / 60.0;
  lastTime = now;
  // A measured scene steps as the native benchmark does, a sixtieth of a second a frame,
  // so that its step's cost compares with the native one whatever the frame rate.
  if (!bench.empty()) step = drill::FRAME;
  bool first = loop->frames() == 0;
  if (first) sanguoMark("sanguo:first-frame-begins");
  loop->frame(step, fitCanvas());
  web::afterFrame();
  if (first) sanguoMark("sanguo:first-frame-drawn");
  sanguoStepTaken(loop->stepSeconds() * 1000.0);
  if (loop->frames() == 1) {
    fetchGameAssets();
    fetchWholeGlyphAtlas();
    prefetchLateClips();
    EM_ASM({
      window.sanguoFirstFrame = true;
      if (Module.onFirstFrame) Module.onFirstFrame();
    });
  }
}

// The page makes the context with these same attributes before the game has downloaded
// (web/shell.html), and this hands it over; the attributes count where the page made none.
bool createContext() {
  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;
  attrs.depth = EM_TRUE;
  attrs.antialias = EM_TRUE;
  attrs.premultipliedAlpha = EM_FALSE;
  // The renderer uses WebGL2's core only; switching on every extension the browser offers
  // costs a wait on the GPU process for each.
  attrs.enableExtensionsByDefault = EM_FALSE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(CANVAS, &attrs);
  if (context <= 0) {
    engine::Log::error("this browser gives the page no WebGL2 context");
    return false;
  }
  emscripten_webgl_make_context_current(context);
  return true;
}

}  // namespace

/// The state dump for the page's tests: selectorsJson is a JSON array of dump selectors.
extern "C" EMSCRIPTEN_KEEPALIVE const char* sanguo_state(const char* selectorsJson) {
  static std::string text;
  std::vector<std::string> selectors;
  auto parsed = nlohmann::ordered_json::parse(selectorsJson ? selectorsJson : "[]", nullptr, false);
  if (parsed.is_array()) {
    for (const auto& s : parsed) {
      if (s.is_string()) selectors.push_back(s.get<std::string>());
    }
  }
  text = dumpGameState(selectors, loop ? loop->frames() : 0)
             .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  return text.c_str();
}

/// The page is being hidden or closed (web/shell.html): the scene's progress is written now,
/// while the page can still run.
extern "C" EMSCRIPTEN_KEEPALIVE void sanguo_save_progress() {
  场景进度::保存();
}

int main() {
  sanguoMark("sanguo:main");
  static FrameLoop frameLoop;
  loop = &frameLoop;
  // Sized first, so the context allocates its drawing buffers once, at the page's size, not
  // at the canvas's default and again on the first frame.
  fitCanvas();
  if (!createContext()) return 1;
  sanguoMark("sanguo:context");
  web::applyRenderOptions(frameLoop);
  frameLoop.start("/glyphs/ui.glyphs");
  sanguoMark("sanguo:renderer");
  configureAssets(web::installAssetOverlay());
  engine::KeyValueStore::open(engine::KeyValueStore::defaultFolder());
  configureLanguage(pageString("device"), pageString("named"));
  engine::ads::AdHost::install(std::make_unique<engine::ads::WebAdHost>());
  const auto seed = static_cast<unsigned>(emscripten_get_now() * 1000.0);
  engine::Random::seed(seed);
  engine::OpenAlDevice::installDefault();
  engine::resumeWebAudioOnGesture();
  web::startRecording(seed, pageString("device"), pageString("named"));
  // The title screen; its start button loads the first game scene. A measurement of play
  // (?bench=battle) opens its own scene once the game scenes' assets are here.
  sanguoMark("sanguo:services");
  bench = web::benchOption();
  // The game scenes' assets come after the first frame; a tap on start waits for them.
  frameLoop.holdSceneLoads(true);
  if (!engine::World::get().loadSceneNow("Login")) {
    engine::Log::error("cannot start the scene Login");
    return 1;
  }
  sanguoMark("sanguo:scene");
  web::installInput(frameLoop, CANVAS);
  emscripten_set_main_loop(tick, 0, 1);
  return 0;
}
