// The navigation step over a crowd: it must stay close to linear in the number of agents
// and handle a thousand of them or more per millisecond; the step alone in the first field
// scene at rest, where nothing moves; and the hero's move query, asked once a frame,
// through a crowd.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchWorld.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMove.h"
#include "platform/nav/NavSystem.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

namespace {
using engine::GameObject;
using engine::NavAgent;

struct Crowd {
  std::vector<NavAgent*> agents;
  std::vector<glm::vec3> homes, aways;
  bool out = true;

  void send() {
    for (std::size_t i = 0; i < agents.size(); ++i) {
      agents[i]->setTarget(out ? aways[i] : homes[i]);
      agents[i]->recalculate();
    }
    out = !out;
  }
};

GameObject* body(glm::vec3 at) {
  GameObject* o = engine::World::get().createObject("Unit");
  o->setLocalPosition(at);
  o->addComponent<NavAgent>();
  o->addComponent<engine::NavController>();
  return o;
}

void obstacles() {
  for (int i = 0; i < 12; ++i) {
    GameObject* o = engine::World::get().createObject("Building");
    o->setLocalPosition(
        {static_cast<float>(i % 4) * 10 - 15, 0, static_cast<float>(i / 4) * 12 - 12});
    auto* ob = o->addComponent<engine::NavObstacle>();
    ob->box = i % 2 == 0;
    ob->halfSize = {1.5f, 1.0f};
    ob->radius = 1.2f;
  }
}

// Two blocks of units marching through each other between obstacles.
Crowd crossing(int n) {
  Crowd c;
  int side = static_cast<int>(std::ceil(std::sqrt(n / 2.0)));
  for (int i = 0; i < n; ++i) {
    int k = i / 2;
    float x = static_cast<float>(k % side) * 1.6f + 22,
          z = static_cast<float>(k / side) * 1.6f - 12;
    glm::vec3 home(i % 2 ? -x : x, 0, z);
    c.agents.push_back(body(home)->getComponent<NavAgent>());
    c.homes.push_back(home);
    c.aways.push_back({-home.x, 0, z});
  }
  return c;
}

// Two armies closing on one point: the densest case, everyone pressed together.
Crowd melee(int n) {
  Crowd c;
  for (int i = 0; i < n; ++i) {
    float a = static_cast<float>(i) * 2.39996f, r = 8 + std::sqrt(static_cast<float>(i)) * 0.8f;
    glm::vec3 home(std::cos(a) * r, 0, std::sin(a) * r);
    c.agents.push_back(body(home)->getComponent<NavAgent>());
    c.homes.push_back(home);
    c.aways.push_back(glm::vec3(0.0f));
  }
  return c;
}

template <Crowd (*Make)(int)>
void run(benchmark::State& state) {
  engine::World::get().reset();
  obstacles();
  Crowd crowd = Make(static_cast<int>(state.range(0)));
  crowd.send();
  int frame = 0;
  for (auto _ : state) {
    engine::NavSystem::step(1.0f / 60);
    if (++frame % 600 == 0) crowd.send();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  engine::World::get().reset();
}

void BM_NavStepCrossing(benchmark::State& state) {
  run<crossing>(state);
}
void BM_NavStepMelee(benchmark::State& state) {
  run<melee>(state);
}

// Game_1 ten seconds in: the watchmen rest at their posts among the buildings, so that the
// step's cost is that of finding out that nothing has to move.
void BM_NavStepGame1AtRest(benchmark::State& state) {
  namespace fs = std::filesystem;
  bench::freshWorld();
  const fs::path saves =
      fs::temp_directory_path() / ("sanguo-nav-bench-" + std::to_string(std::random_device{}()));
  engine::KeyValueStore::open(saves);
  if (!engine::World::get().loadSceneNow("Game_1")) {
    state.SkipWithError("Game_1 did not load");
    return;
  }
  for (int i = 0; i < 600; ++i) engine::World::get().step(1.0 / 60);
  for (auto _ : state) engine::NavSystem::step(1.0f / 60);
  bench::freshWorld();
  std::error_code ec;
  fs::remove_all(saves, ec);
}

// The hero walking through the melee: one query a frame against every body and obstacle.
void BM_HeroMoveQuery(benchmark::State& state) {
  engine::World::get().reset();
  obstacles();
  Crowd crowd = melee(static_cast<int>(state.range(0)));
  GameObject* hero = body({-20, 0, 0});
  glm::vec3 at = hero->position();
  for (auto _ : state) {
    at = engine::navMove(hero, at, at + glm::vec3(0.25f, 0, 0.01f), 0.5f);
    if (at.x > 20) at = {-20, 0, 0};
    benchmark::DoNotOptimize(at);
  }
  engine::World::get().reset();
}
}  // namespace

BENCHMARK(BM_NavStepGame1AtRest)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HeroMoveQuery)->Arg(400)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavStepCrossing)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_NavStepMelee)->Arg(100)->Arg(400)->Arg(1600)->Unit(benchmark::kMicrosecond);
