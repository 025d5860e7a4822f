// The first field scene at rest and at full speed: a frame of Game_1 with the hero
// standing, whose allocations are counted (those of the periodic progress save apart), and 300 game
// seconds of it run as fast as the simulator runs them (loading included), as a multiple of real
// time.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>

#include "bench/AllocationCount.h"
#include "bench/BenchWorld.h"
#include "core/GameGlobal.h"
#include "core/场景进度.h"
#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

namespace {
namespace fs = std::filesystem;
using engine::World;

constexpr double FRAME = 1.0 / 60.0;
constexpr double SIM_SECONDS = 300;

/// A save folder of the benchmark's own, so that a player's record is never read or touched.
const fs::path& saveDir() {
  static const fs::path dir =
      fs::temp_directory_path() / ("sanguo-bench-save-" + std::to_string(std::random_device{}()));
  return dir;
}

bool loadGame1() {
  bench::freshWorld();
  std::error_code ec;
  fs::remove_all(saveDir(), ec);
  engine::KeyValueStore::open(saveDir());
  return World::get().loadSceneNow("Game_1");
}

void BM_Game1SteadyFrame(benchmark::State& state) {
  if (!loadGame1()) {
    state.SkipWithError("Game_1 did not load");
    return;
  }
  // Ten seconds for the opening moves (the camera's swing, the first hints) to settle.
  for (int i = 0; i < 600; ++i) World::get().step(FRAME);
  // The progress is looked at every ten seconds and written when it changed (core/场景进度):
  // that frame builds the record's text, which the figure of a frame keeps apart.
  long frameAllocations = 0, saveAllocations = 0, saves = 0;
  for (auto _ : state) {
    const long savesBefore = 场景进度::保存次数();
    bench::AllocationScope counted;
    World::get().step(FRAME);
    const bool saved = 场景进度::保存次数() != savesBefore;
    (saved ? saveAllocations : frameAllocations) += counted.made();
    saves += saved ? 1 : 0;
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(frameAllocations) / static_cast<double>(state.iterations() - saves);
  state.counters["allocs_per_save"] =
      saves ? static_cast<double>(saveAllocations) / static_cast<double>(saves) : 0.0;
}
BENCHMARK(BM_Game1SteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_SimGame1(benchmark::State& state) {
  const int frames = static_cast<int>(SIM_SECONDS / FRAME);
  double seconds = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (!loadGame1()) {
      state.SkipWithError("Game_1 did not load");
      return;
    }
    for (int i = 0; i < frames; ++i) World::get().step(FRAME);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  }
  state.counters["x_real_time"] = SIM_SECONDS * static_cast<double>(state.iterations()) / seconds;
}
// The median of five runs of five: one run may fall in a busy moment of the machine.
BENCHMARK(BM_SimGame1)->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5);
}  // namespace
