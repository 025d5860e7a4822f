/*
 * Keeps one recorder running over a played session, and plays a saved recording back in a window.
 * Starting makes the recorder the active one, which is how the frame loop finds it, and writing
 * detaches it before turning it into JSON. In a replay the player supplies each recorded frame,
 * the loop advances on the recorded screen size, and the picture is then drawn at the window's own
 * size.
 */
#include "app/play/PlayReplay.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/play/DesktopWindow.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayPlayer.h"
#include "platform/ads/AdHost.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
replay::Recorder& recorder() {
  static replay::Recorder r;
  return r;
}
}  // namespace

void startPlayRecording(unsigned seed, const std::string& deviceLanguage,
                        const std::string& namedLanguage, const std::string& scene) {
  replay::Start start;
  start.build = replay::buildId();
  start.seed = seed;
  start.scene = scene;
  start.deviceLanguage = deviceLanguage;
  start.namedLanguage = namedLanguage;
  start.store = engine::KeyValueStore::all();
  start.host = replay::AdHostKind::StandIn;
  recorder().begin(std::move(start), engine::Log::errorCount());
  replay::Recorder::setActive(&recorder());
}

bool writePlayRecording(const PlayOptions& o) {
  // Detached even when no file was asked for, so that no later frame reaches the recorder.
  replay::Recorder::setActive(nullptr);
  if (o.record.empty()) return true;
  std::ofstream out(o.record, std::ios::binary | std::ios::trunc);
  out << recorder().toJson().dump() << '\n';
  if (!out) {
    engine::Log::error("cannot write the recording " + o.record);
    return false;
  }
  return true;
}

int runPlayReplay(const PlayOptions& o) {
  std::ifstream in(o.replay, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto recording = replay::parseRecording(text.str(), error);
  if (!recording) {
    std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), error.c_str());
    return 2;
  }
  // The window takes the recorded screen's shape, at most 1000 pixels high.
  // A part kept from a later scene load begins with the screen in force there.
  glm::ivec2 recorded = recording->start.screen.value_or(glm::ivec2(750, 1624));
  for (const replay::Frame& f : recording->frames) {
    // With a starting screen every frame is passed over; without one, the first frame that carries
    // a screen decides.
    if (recording->start.screen || !f.screen) continue;
    recorded = *f.screen;
    break;
  }
  // A screen of 750 by 1624 gives 1.624 and a window of about 461 by 1000; one no taller than 1000
  // keeps its size.
  const float shrink = std::max(1.0f, static_cast<float>(recorded.y) / 1000.0f);
  auto window = DesktopWindow::open(static_cast<int>(static_cast<float>(recorded.x) / shrink),
                                    static_cast<int>(static_cast<float>(recorded.y) / shrink),
                                    "replay " + o.replay);
  if (!window) return 1;
  // The window is never given this loop through feed(), so the viewer's mouse and keys do not mix
  // with the recorded input.
  FrameLoop loop;
  const char* atlas = std::getenv("SANGUO_GLYPH_ATLAS");
  loop.start(atlas && *atlas ? std::filesystem::path(atlas)
                             : std::filesystem::path(SANGUO_GLYPH_ATLAS));
  replay::ReplayPlayer player(std::move(*recording));
  if (!player.start(o.saveDir, o.assetDir, error)) {
    std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), error.c_str());
    return 1;
  }
  double step = 0;
  glm::ivec2 screen(0);
  bool playing = true;
  while (!window->shouldClose()) {
    window->pollEvents();
    if (playing) playing = player.next(loop, step, screen);
    // Once the recording has run out, draw() repeats the last lists and frames() stands still, so
    // a --frames beyond its length no longer ends the loop.
    if (playing) loop.advance(step, screen);
    loop.draw(window->framebufferSize());
    window->swapBuffers();
    if (o.frames && loop.frames() >= *o.frames) break;
  }
  return 0;
}
