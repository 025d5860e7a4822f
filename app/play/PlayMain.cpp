#include "app/play/PlayMain.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/FrameLoop.h"
#include "app/GameSetup.h"
#include "app/play/DesktopWindow.h"
#include "app/play/PlayReplay.h"
#include "app/play/Screenshot.h"
#include "core/场景进度.h"
#include "core/游戏语言.h"
#include "platform/ads/SimulatedAdHost.h"
#include "platform/audio/device/OpenAlDevice.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Translations.h"

namespace {

// The atlas is a build product beside the executable's build tree; SANGUO_GLYPH_ATLAS
// points an installed game elsewhere.
std::filesystem::path glyphAtlasPath() {
  const char* env = std::getenv("SANGUO_GLYPH_ATLAS");
  return env && *env ? std::filesystem::path(env) : std::filesystem::path(SANGUO_GLYPH_ATLAS);
}

// The locale's language as POSIX ranks its variables: the first one set decides.
std::string localeLanguage() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (value && *value) return 游戏语言::从区域(value);
  }
  return 游戏语言::英文;
}

unsigned clockSeed() {
  auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
  return static_cast<unsigned>(ticks ^ (ticks >> 32));
}

}  // namespace

int runPlay(const PlayOptions& o) {
  if (!o.replay.empty()) return runPlayReplay(o);
  configureAssets(o.assetDir);
  engine::KeyValueStore::open(o.saveDir.empty() ? engine::KeyValueStore::defaultFolder()
                                                : std::filesystem::path(o.saveDir));
  configureLanguage(localeLanguage(), o.lang);

  auto window = DesktopWindow::open(o.width, o.height, engine::Translations::translate("三国"));
  if (!window) return 1;
  FrameLoop loop;
  window->feed(&loop);
  loop.renderer().setBatched(!o.oneDrawPerObject);
  loop.start(glyphAtlasPath());

  const unsigned seed = o.seed.value_or(clockSeed());
  engine::Random::seed(seed);
  // The desktop's stand-in advert: a video that plays a few seconds, or closes on a click.
  engine::ads::AdHost::install(
      std::make_unique<engine::ads::SimulatedAdHost>(engine::ads::AdMode::Finish));
  // Before the scene, so that what plays on awake is heard; without a sound card the game
  // runs silent.
  engine::OpenAlDevice::installDefault();
  startPlayRecording(seed, localeLanguage(), o.lang, o.scene);
  if (!engine::World::get().loadSceneNow(o.scene)) {
    engine::Log::error("cannot start the scene " + o.scene);
    return 1;
  }

  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  double step = 1.0 / 60.0;  // the first frame has no measured time behind it
  while (!window->shouldClose()) {
    window->pollEvents();
    glm::ivec2 fb = window->framebufferSize();
    loop.frame(step, fb);
    bool lastFrame = o.frames && loop.frames() >= *o.frames;
    if (lastFrame && !o.screenshot.empty()) {
      writeScreenshot(o.screenshot, engine::gl::Renderer::readPixels(fb), fb);
    }
    if (lastFrame && o.drawStats) {
      const engine::gl::Renderer& r = loop.renderer();
      std::printf(
          "{\"draw_calls\":%d,\"scene_draw_calls\":%d,\"objects_drawn\":%d,"
          "\"objects_culled\":%d}\n",
          r.drawCalls(), r.sceneDrawCalls(), r.objectsDrawn(), r.objectsCulled());
    }
    window->swapBuffers();
    if (lastFrame) break;
    auto now = Clock::now();
    step = std::chrono::duration<double>(now - last).count();
    last = now;
  }
  window->feed(nullptr);
  // The window closed: the scene's progress is kept as it stands.
  场景进度::保存();
  return writePlayRecording(o) ? 0 : 1;
}
