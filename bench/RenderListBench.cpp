// The renderer's frame lists without a GPU: Game_1 at rest and a 200 v 200 battle around
// its hero, each frame walked, culled, sorted and batched as the renderer does it, timed,
// with its allocations and the draw calls it takes counted.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <random>

#include "app/BattleDrill.h"
#include "bench/AllocationCount.h"
#include "bench/BenchWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/SceneBatch.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "units/Hero.h"

namespace {
namespace fs = std::filesystem;
using engine::World;

constexpr double FRAME = 1.0 / 60.0;

bool loadGame1() {
  bench::freshWorld();
  static const fs::path dir =
      fs::temp_directory_path() / ("sanguo-bench-render-" + std::to_string(std::random_device{}()));
  std::error_code ec;
  fs::remove_all(dir, ec);
  engine::KeyValueStore::open(dir);
  return World::get().loadSceneNow("Game_1");
}

engine::gl::CameraView phoneView() {
  const engine::Camera* camera = engine::Camera::main();
  return camera ? engine::gl::CameraView::of(*camera, 390.0f / 844.0f) : engine::gl::CameraView{};
}

/// Steps the world each frame and builds its lists; only the building is timed and counted.
void frameLists(benchmark::State& state) {
  engine::gl::MeshCache cache(false);
  engine::gl::SceneBatch batch(cache);
  // Warm: every mesh seen, the scenery settled, every flash a swing shows made once.
  for (int i = 0; i < 600; ++i) {
    World::get().step(FRAME);
    batch.build(phoneView(), {}, true);
  }
  long made = 0;
  const std::uint64_t revision = batch.mergedRevision();
  for (auto _ : state) {
    state.PauseTiming();
    World::get().step(FRAME);
    const engine::gl::CameraView view = phoneView();
    state.ResumeTiming();
    bench::AllocationScope counted;
    batch.build(view, {}, true);
    made += counted.made();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
  state.counters["draws"] = batch.drawCalls();
  state.counters["merges_per_frame"] =
      static_cast<double>(batch.mergedRevision() - revision) / frames;
  state.counters["objects"] = batch.drawn() + batch.mergedObjects() + batch.culled();
}

void BM_RenderListsGame1(benchmark::State& state) {
  if (!loadGame1()) {
    state.SkipWithError("Game_1 did not load");
    return;
  }
  for (int i = 0; i < 600; ++i) World::get().step(FRAME);
  frameLists(state);
}
BENCHMARK(BM_RenderListsGame1)->Unit(benchmark::kMicrosecond)->Iterations(300);

void BM_RenderListsBattle(benchmark::State& state) {
  if (!loadGame1()) {
    state.SkipWithError("Game_1 did not load");
    return;
  }
  World::get().step(FRAME);
  if (!Hero::Ptr) {
    state.SkipWithError("Game_1 has no hero");
    return;
  }
  drill::pitchBattle(200, Hero::Ptr->gameObject().position());
  frameLists(state);
}
BENCHMARK(BM_RenderListsBattle)->Unit(benchmark::kMicrosecond)->Iterations(300);
}  // namespace
