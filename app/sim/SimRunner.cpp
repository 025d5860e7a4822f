/*
 * Runs one headless game from its options and writes the final state as JSON. A replay branches
 * off at once; otherwise the script is read, then assets, store, language, random seed and advert
 * host are set up before the scene loads. In each frame the script, adverts, soak and bot act
 * first, then the world steps, then the samples and the stop checks follow. A failed load or an
 * exception still reaches the progress save and the state dump.
 */
#include "app/sim/SimRunner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/GameSetup.h"
#include "app/sim/AdCommands.h"
#include "app/sim/Script.h"
#include "app/sim/ShownTexts.h"
#include "app/sim/SimReplay.h"
#include "app/sim/Soak.h"
#include "app/sim/StateDump.h"
#include "app/sim/autoplay/Autoplay.h"
#include "core/场景进度.h"
#include "platform/ads/AdHost.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

namespace {
std::optional<std::string> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// An explicit frame count wins over seconds. The small subtraction keeps rounding noise from
// adding a frame: a quotient of 60.00000000000001 still gives 60, while 1.01 s at 60 steps a
// second (60.6) rounds up to 61.
long frameBudget(const SimOptions& o) {
  if (o.frames) return *o.frames;
  double seconds = o.seconds.value_or(1.0);
  return static_cast<long>(std::ceil(seconds / o.dt - 1e-9));
}
}  // namespace

int runSim(const SimOptions& o) {
  if (!o.replay.empty()) return runReplay(o);
  ParsedScript script;
  if (!o.script.empty()) {
    auto text = readAll(o.script);
    if (!text) {
      std::fprintf(stderr, "cannot read script %s\n", o.script.c_str());
      return 2;
    }
    script = parseScript(*text);
    if (!script.error.empty()) {
      std::fprintf(stderr, "%s: %s\n", o.script.c_str(), script.error.c_str());
      return 2;
    }
  }

  configureAssets(o.assetDir);
  // Opened before configureLanguage, because an empty --lang falls back to the choice kept in this
  // store.
  engine::KeyValueStore::open(o.saveDir.empty() ? engine::KeyValueStore::defaultFolder()
                                                : std::filesystem::path(o.saveDir));
  // The simulator's device speaks Chinese: the design's own texts, which its tests read.
  configureLanguage("zh", o.lang);
  engine::Random::seed(o.seed);
  installSimAdHost(o.ads);

  int exitCode = 0;
  long frames = 0;
  // Sampled on frame counts, not on the float clock, so a run's samples never drift.
  const long traceStride = std::max(1L, std::lround(o.traceEvery / o.dt));
  nlohmann::ordered_json trace = nlohmann::ordered_json::array();
  ShownTexts shown;
  // With the defaults the stride is 0.1 * 60 = 6, so frames 0, 6, 12 are sampled. A dt of 0.5
  // would round to a stride of 0; the floor of 1 keeps the modulo valid.
  auto sample = [&] {
    if (frames % traceStride != 0) return;
    if (o.texts) shown.sample();
    if (o.traces.empty()) return;
    trace.push_back({{"time", engine::Time::time()}, {"dump", dumpSelected(o.traces)}});
  };
  std::optional<Soak> soak;
  if (o.soak) soak.emplace(o.seed);
  std::optional<Autoplay> bot;
  if (o.autoplay) bot.emplace(Autoplay::Goal{o.until, o.untilEvent});
  try {
    std::string scene = o.scene;
    if (o.continueProgress) {
      if (auto stored = 场景进度::存档场景()) {
        scene = *stored;
        场景进度::请求继续();
      } else {
        engine::Log::info("Progress: 没有可继续的进度, 开始 " + scene);
      }
    }
    if (!engine::World::get().loadSceneNow(scene)) {
      exitCode = 1;
    } else {
      ScriptPlayer player(std::move(script.lines));
      long budget = frameBudget(o);
      // Records the loaded scene before its first step, as frame 0.
      sample();
      while (frames < budget) {
        // The script keeps the simulator's own clock, which runs on while a video pauses
        // the game and across scene loads.
        player.beforeFrame(static_cast<double>(frames) * o.dt);
        engine::ads::AdHost::get().pump(o.dt);
        if (soak) soak->beforeFrame(static_cast<double>(frames) * o.dt);
        if (bot) bot->beforeFrame(static_cast<double>(frames) * o.dt);
        engine::World::get().step(o.dt);
        // Counted before the sample and the afterFrame calls, so those see the clock at the end of
        // the step: after the first step it reads dt, where beforeFrame saw 0.
        ++frames;
        sample();
        // A stop by the bot leaves exitCode at 0 here; its own result is taken after the loop.
        if (bot && !bot->afterFrame(static_cast<double>(frames) * o.dt)) break;
        if (soak && !soak->afterFrame(static_cast<double>(frames) * o.dt)) {
          exitCode = SOAK_BROKEN_EXIT;
          break;
        }
      }
    }
  } catch (const std::exception& e) {
    engine::Log::error(std::string("the game failed: ") + e.what());
    exitCode = 1;
  }

  // The simulator stopping is the desktop window closing: the scene's progress is kept.
  场景进度::保存();
  if (bot) {
    bot->finish(static_cast<double>(frames) * o.dt);
    // A game failure or a broken soak outranks the bot's result.
    if (exitCode == 0) exitCode = bot->exitCode();
  }
  nlohmann::ordered_json state = dumpGameState(o.dumps, frames);
  if (soak) state["soak"] = soak->report();
  if (bot) state["autoplay"] = bot->report();
  if (!o.traces.empty()) state["trace"] = std::move(trace);
  if (o.texts) state["texts"] = shown.json();
  std::string text = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
  if (o.out.empty()) {
    std::cout << text << '\n';
  } else {
    std::ofstream out(o.out, std::ios::binary | std::ios::trunc);
    out << text << '\n';
    if (!out) {
      // This 1 replaces whatever code the run itself earned, even a broken soak's 3.
      std::fprintf(stderr, "cannot write %s\n", o.out.c_str());
      return 1;
    }
  }
  return exitCode;
}
