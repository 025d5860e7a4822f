// A steady frame of Game_1's economy: the hero stands in the main city's build spot paying a
// unit every 0.1 s while a cloud of gold pickups flies around him, just out of his reach. The
// frame is measured bare, with the payment, with the pickups and with both, so what the drain
// and the pickups add to a frame's time and allocations reads as the difference.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "bench/BenchWorld.h"
#include "core/GameGlobal.h"
#include "economy/金钱.h"
#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/reflect/Dump.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tween.h"
#include "units/士兵.h"

// [SECTION] The scene

namespace {
using engine::Component;
using engine::GameObject;
using engine::World;

constexpr double FRAME = 1.0 / 60.0;
constexpr int PICKUPS = 60;
/// Far enough from the hero that no pickup is ever collected: they stay in the air.
constexpr float PICKUP_RING = 6.0f;
/// Longer than any run of the benchmark, so no flight lands while it is measured.
constexpr float FLIGHT_SECONDS = 1.0e5f;
constexpr int REFILL_BELOW = 10;

/// The first active component the selector picks, or null.
Component* firstActive(const std::string& selector) {
  std::string error;
  for (Component* c : engine::selectComponents(selector, error)) {
    if (c->gameObject().activeInHierarchy()) return c;
  }
  return nullptr;
}

/// Writes one field through the component's field table, as a scene would set it. The
/// benchmark reaches the spot by its table so that it names no more of the economy's code
/// than it measures.
bool setField(Component& c, const char* name, const engine::Json& value) {
  const engine::FieldInfo* f = c.type().field(name);
  if (!f) return false;
  engine::LoadContext ctx;
  f->load(c, value, ctx);
  return true;
}

struct PayingSpot {
  士兵* hero = nullptr;
  Component* spot = nullptr;
  std::string missing;  ///< what Game_1 lacks for the benchmark; empty when all is there
};

/// What the measured frame holds besides Game_1 itself.
enum Holds : int64_t { NOTHING = 0, PAYING = 1, FLYING = 2 };

PayingSpot standInTheCitySpot(int64_t holds) {
  bench::freshWorld();
  auto store = std::filesystem::temp_directory_path() / "sanguo-economy-bench";
  std::filesystem::remove_all(store);
  engine::KeyValueStore::open(store);

  PayingSpot out;
  if (!World::get().loadSceneNow("Game_1")) {
    out.missing = "the scene Game_1";
    return out;
  }
  World::get().step(FRAME);
  GameObject* player = World::get().findWithTag("Player");
  out.hero = player ? player->getComponent<士兵>() : nullptr;
  out.spot = firstActive("建筑[_建筑类型=主城] 建筑触发器");
  if (!out.hero || !out.spot) {
    out.missing = !out.hero ? "a hero tagged Player" : "an offered main city build spot";
    return out;
  }
  // A price that the benchmark never finishes paying, so every frame is a paying frame.
  if (!setField(*out.spot, "最大值", 1000000000)) {
    out.missing = "the build spot's 最大值";
    return out;
  }
  glm::vec3 at = out.spot->gameObject().position();
  // Without payment he stands as far off as the pickups would fly, out of the spot.
  player->setPosition((holds & PAYING) ? at : at + glm::vec3(0, 0, 2 * PICKUP_RING));
  out.hero->金币 = GameGlobal::金币最大值;

  for (int i = 0; (holds & FLYING) && i < PICKUPS; ++i) {
    GameObject* gold = engine::SceneLoader::instantiate("Prefab/野外/金钱");
    if (!gold) {
      out.missing = "the template Prefab/野外/金钱";
      return out;
    }
    gold->getComponent<金钱>()->数值 = 1;
    // A slow ring around the hero, each pickup a little further round than the last.
    std::vector<glm::vec3> ring;
    for (int k = 0; k <= 8; ++k) {
      float a = static_cast<float>(i) * 0.1f + static_cast<float>(k) * 0.785398f;
      ring.push_back(at + glm::vec3(std::cos(a) * PICKUP_RING, 1.5f, std::sin(a) * PICKUP_RING));
    }
    gold->setPosition(ring.front());
    engine::Tween::path(*gold, std::move(ring), FLIGHT_SECONDS);
  }
  // Into the spot, the first drains, and every flight under way before measuring.
  for (int i = 0; i < 30; ++i) World::get().step(FRAME);
  return out;
}

void BM_EconomyFrame(benchmark::State& state) {
  PayingSpot s = standInTheCitySpot(state.range(0));
  if (!s.missing.empty()) {
    state.SkipWithError(("Game_1 lacks " + s.missing).c_str());
    return;
  }
  long made = 0;
  long paid = 0;
  int last = s.hero->金币;
  for (auto _ : state) {
    // Topped up between frames, as if he had gone back to the field, without his redraw.
    if (s.hero->金币 < REFILL_BELOW) s.hero->金币 = last = GameGlobal::金币最大值;
    bench::AllocationScope frame;
    World::get().step(FRAME);
    made += frame.made();
    paid += last - s.hero->金币;
    last = s.hero->金币;
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(made) / frames;
  state.counters["paid_per_second"] = static_cast<double>(paid) / (frames * FRAME);
  state.counters["flying"] = static_cast<double>(engine::Tween::runningCount());
}
// Game_1 alone, then with the hero paying, the pickups flying, and both: the differences
// are what the drain and the pickups cost a frame.
BENCHMARK(BM_EconomyFrame)
    ->ArgName("holds")
    ->Arg(NOTHING)
    ->Arg(PAYING)
    ->Arg(FLYING)
    ->Arg(PAYING | FLYING)
    ->Unit(benchmark::kMicrosecond);
}  // namespace
