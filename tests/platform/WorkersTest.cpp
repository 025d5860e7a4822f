// The workers share a loop out: every index runs exactly once, on a lane in range, for
// every pool size and slice size, loop after loop; and a crowd steered over several lanes
// ends where it ends on one, bit for bit.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <vector>

#include "platform/jobs/Workers.h"
#include "platform/nav/NavAgent.h"
#include "tests/support/TestWorld.h"

using engine::Workers;

namespace {
// Puts the process's pool back as it was, whatever the test did to it.
struct PoolOfTheProcess : TestWorld {
  void TearDown() override {
    Workers::use(defaultThreads_);
    TestWorld::TearDown();
  }
  int defaultThreads_ = Workers::get().lanes() - 1;
};
}  // namespace

TEST(Workers, EveryIndexRunsOnceOnALaneInRange) {
  struct Case {
    int threads;
    std::size_t count, grain;
  };
  const Case cases[] = {{0, 100, 7}, {1, 100, 7},  {3, 0, 8},     {3, 5, 8},
                        {3, 17, 8},  {3, 1001, 1}, {3, 1001, 40}, {8, 400, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.threads) + " threads, " + std::to_string(c.count) + " in " +
                 std::to_string(c.grain));
    Workers pool(c.threads);
    ASSERT_EQ(pool.lanes(), c.threads + 1);
    std::vector<std::atomic<int>> runs(c.count);
    std::atomic<int> badLane{0}, badSlice{0};
    // Loop after loop, as frames come: a thread that wakes late must not run a slice of
    // the next loop with the last one's work, nor miss one.
    for (int loop = 0; loop < 200; ++loop) {
      pool.run(c.count, c.grain, [&](std::size_t begin, std::size_t end, int lane) {
        if (lane < 0 || lane >= pool.lanes()) ++badLane;
        if (end <= begin || end - begin > c.grain || begin % c.grain != 0) ++badSlice;
        for (std::size_t i = begin; i < end; ++i) ++runs[i];
      });
    }
    EXPECT_EQ(badLane.load(), 0);
    EXPECT_EQ(badSlice.load(), 0);
    for (std::size_t i = 0; i < c.count; ++i) ASSERT_EQ(runs[i].load(), 200) << "index " << i;
  }
}

TEST_F(PoolOfTheProcess, ACrowdSteeredOnSeveralLanesEndsWhereItEndsOnOne) {
  // Two blocks of 150 that walk into each other and fight through for two seconds.
  auto march = [&](int threads) {
    Workers::use(threads);
    world().reset();
    std::vector<engine::NavAgent*> agents;
    for (int i = 0; i < 300; ++i) {
      engine::GameObject* o = world().createObject("Unit" + std::to_string(i));
      float x = static_cast<float>(i / 2 % 15) * 1.1f, z = static_cast<float>(i / 30) * 1.1f;
      o->setLocalPosition({x, 0, i % 2 ? z + 14 : -z});
      auto* a = o->addComponent<engine::NavAgent>();
      o->addComponent<engine::NavController>()->radius = a->radius;
      a->setTarget({x, 0, i % 2 ? -z : z + 14});
      a->recalculate();
      agents.push_back(a);
    }
    stepFrames(120);
    std::vector<float> ends;
    for (engine::NavAgent* a : agents) {
      glm::vec3 p = a->position(), v = a->velocity();
      ends.insert(ends.end(), {p.x, p.y, p.z, v.x, v.z, a->resting() ? 1.0f : 0.0f});
    }
    return ends;
  };
  std::vector<float> one = march(0), several = march(3);
  ASSERT_EQ(one.size(), several.size());
  EXPECT_EQ(std::memcmp(one.data(), several.data(), one.size() * sizeof(float)), 0);
}
