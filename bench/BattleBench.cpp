// One frame of a pitched battle, 50, 200 or 800 friendly soldiers against as many enemies
// in melee with avoidance, animation and health bars all running, timed and with its
// allocations counted; the hit effects a swing makes; and the hero's stack redraw.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "app/BattleDrill.h"
#include "bench/AllocationCount.h"
#include "bench/BenchWorld.h"
#include "core/GameGlobal.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneLoader.h"
#include "platform/jobs/Workers.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "units/Hero.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/敌方人工智能.h"
#include "units/统计敌人数量.h"

namespace {
using engine::GameObject;
using engine::World;

using drill::FRAME;

GameObject* place(const char* templatePath, glm::vec3 at) {
  GameObject* o = engine::SceneLoader::instantiate(templatePath);
  o->setPosition(at);
  auto* body = o->getComponent<士兵>();
  body->生命值 = body->最大生命值 = 1e9f;
  return o;
}

/// Two lines of `side` units that meet in the middle and fight on for as long as the
/// benchmark runs; the browser's ?bench=battle page sets up the same fight.
void pitchBattle(int side) {
  bench::freshWorld();
  drill::pitchBattle(side);
}

int fighting() {
  int n = 0;
  for (auto* ai : World::get().findObjectsOfType<友方人工智能>()) {
    n += ai->当前状态() == 友方人工智能::人工智能状态机::攻击;
  }
  for (auto* ai : World::get().findObjectsOfType<敌方人工智能>()) {
    n += ai->当前状态 == 敌方人工智能::人工智能状态机::攻击;
  }
  return n;
}

void BM_BattleFrame(benchmark::State& state) {
  pitchBattle(static_cast<int>(state.range(0)));
  for (auto _ : state) World::get().step(FRAME);
  const double units = 2 * static_cast<double>(state.range(0));
  state.counters["units"] = units;
  state.counters["striking"] = fighting();
  state.counters["per_unit"] = benchmark::Counter(
      units, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
// The median of five runs stands for each: one run may fall in a busy moment of the machine.
BENCHMARK(BM_BattleFrame)
    ->Arg(50)
    ->Arg(200)
    ->Arg(800)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5);

// The same frame with every loop on the calling thread, as in the browser, which has none
// to share them with.
void BM_BattleFrameOneLane(benchmark::State& state) {
  const int threads = engine::Workers::get().lanes() - 1;
  engine::Workers::use(0);
  BM_BattleFrame(state);
  engine::Workers::use(threads);
}
BENCHMARK(BM_BattleFrameOneLane)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond)->Repetitions(5);

/// Soldiers whose swing began in the last frame: the attack step zeroes the timer then.
int strikes() {
  int n = 0;
  for (auto* s : World::get().findObjectsOfType<士兵>()) n += s->攻击间隔计时 == 0;
  return n;
}

// The allocations of the battle's frames beside its strikes, counted apart from the timed
// benchmark so that the count of strikes costs that one nothing. Ten seconds of melee
// first: a unit's first swing makes the flash it shows from then on.
void BM_BattleFrameAllocations(benchmark::State& state) {
  pitchBattle(200);
  for (int i = 0; i < 600; ++i) World::get().step(FRAME);
  long made = 0, struck = 0;
  for (auto _ : state) {
    bench::AllocationScope counted;
    World::get().step(FRAME);
    made += counted.made();
    state.PauseTiming();
    struck += strikes();
    state.ResumeTiming();
  }
  auto frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
  state.counters["strikes_per_frame"] = static_cast<double>(struck) / frames;
  state.counters["allocs_beyond_strikes"] =
      static_cast<double>(std::max(0L, made - struck)) / frames;
}
BENCHMARK(BM_BattleFrameAllocations)->Unit(benchmark::kMicrosecond)->Iterations(600);

// A swing's hit effect, made six times a second on one soldier while the earlier ones fade:
// the allocations per effect once the first few have been made.
void BM_HitEffectAllocations(benchmark::State& state) {
  bench::freshWorld();
  GameObject* soldier = place("Prefab/步兵1", glm::vec3(0.0f));
  World::get().step(FRAME);
  auto swing = [&] {
    soldier->sendMessage("创建攻击特效");
    for (int i = 0; i < 10; ++i) World::get().step(FRAME);
  };
  for (int i = 0; i < 10; ++i) swing();
  long made = 0;
  for (auto _ : state) {
    bench::AllocationScope counted;
    swing();
    made += counted.made();
  }
  state.counters["allocs_per_effect"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitEffectAllocations)->Unit(benchmark::kMicrosecond);

// [SECTION] The hero's stacks

Hero& loadedHero() {
  bench::freshWorld();
  GameObject* o = engine::SceneLoader::instantiate("Prefab/主角");
  World::get().step(FRAME);
  return *o->getComponent<Hero>();
}

/// Redraws between two loads, or the same load again, counting allocations per redraw.
void redraws(benchmark::State& state, int goldA, int foodA, int goldB, int foodB) {
  Hero& hero = loadedHero();
  士兵& body = *hero._士兵;
  body.金币 = goldB;
  body.食物 = foodB;
  hero.刷新模型();  // from empty packs to the load; the loop measures the steady redraws
  bool flip = false;
  long made = 0;
  for (auto _ : state) {
    body.金币 = flip ? goldB : goldA;
    body.食物 = flip ? foodB : foodA;
    flip = !flip;
    bench::AllocationScope counted;
    hero.刷新模型();
    made += counted.made();
  }
  state.counters["allocs_per_redraw"] =
      static_cast<double>(made) / static_cast<double>(state.iterations());
}

void BM_HeroStackRedraw_SameLoad(benchmark::State& state) {
  redraws(state, 37, 64, 37, 64);
}
BENCHMARK(BM_HeroStackRedraw_SameLoad);

// One item shown or hidden on each stack per redraw, as when a pickup lands or a build
// spot takes one unit.
void BM_HeroStackRedraw_LoadStep(benchmark::State& state) {
  redraws(state, 37, 64, 38, 63);
}
BENCHMARK(BM_HeroStackRedraw_LoadStep);
}  // namespace
