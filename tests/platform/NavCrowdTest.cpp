// Crowds: two blocks of 200 marching through each other keep smooth paths and their
// distance, and every unit gets through; agents sent to one point come to rest there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "platform/nav/NavAgent.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::NavAgent;
using engine::NavController;

namespace {
class NavCrowd : public TestWorld {
 protected:
  NavAgent* unit(glm::vec3 at) {
    GameObject* o = world().createObject("Unit" + std::to_string(agents_.size()));
    o->setLocalPosition(at);
    auto* a = o->addComponent<NavAgent>();
    o->addComponent<NavController>()->radius = a->radius;
    agents_.push_back(a);
    return a;
  }
  static void walkTo(NavAgent* a, glm::vec3 target) {
    a->setTarget(target);
    a->recalculate();
  }
  static float flatDistance(glm::vec3 a, glm::vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

  /// The deepest overlap of two bodies as a share of their radii together.
  [[nodiscard]] float worstOverlap() const {
    float worst = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
      for (std::size_t j = i + 1; j < agents_.size(); ++j) {
        float touch = agents_[i]->radius + agents_[j]->radius;
        float d = flatDistance(agents_[i]->position(), agents_[j]->position());
        if (d < touch) worst = std::max(worst, (touch - d) / touch);
      }
    }
    return worst;
  }

  std::vector<NavAgent*> agents_;
};

// Reversals are counted on the walk of each tenth of a second, so that a shake back and
// forth over a few frames counts as well as a turn about.
struct Track {
  glm::vec3 last{0.0f};
  glm::vec2 lastStep{0.0f};
  int reversals = 0;

  void sample(glm::vec3 p, float minStep) {
    glm::vec2 step(p.x - last.x, p.z - last.z);
    last = p;
    if (glm::dot(step, step) < minStep * minStep) return;
    if (glm::dot(lastStep, lastStep) > 0 && glm::dot(step, lastStep) < 0) ++reversals;
    lastStep = step;
  }
};
}  // namespace

TEST_F(NavCrowd, TwoBlocksOf200CrossWithSmoothPathsAndNoDeepOverlap) {
  // Two blocks 10 wide and 20 deep, each walking in formation to where the other stands.
  constexpr int SIDE = 200, WIDTH = 10, SAMPLE = 6;
  for (int i = 0; i < 2 * SIDE; ++i) {
    int k = i / 2;
    float x = static_cast<float>(k % WIDTH) * 1.6f + 12, z = static_cast<float>(k / WIDTH) * 1.6f;
    glm::vec3 home(i % 2 ? -x : x, 0, z - 15);
    float across = 2 * 12 + 9 * 1.6f;
    walkTo(unit(home), {i % 2 ? home.x + across : home.x - across, 0, home.z});
  }
  std::vector<Track> tracks(agents_.size());
  for (std::size_t i = 0; i < agents_.size(); ++i) tracks[i].last = agents_[i]->position();
  float overlap = 0;
  int frames = 0, mostThrough = -1;
  auto allArrived = [&] {
    return std::all_of(agents_.begin(), agents_.end(), [](NavAgent* a) {
      return std::hypot(a->position().x - a->target().x, a->position().z - a->target().z) < 1.0f;
    });
  };
  // Straight through, the far edge of a block walks 50 units: 14 s at full speed.
  for (; frames < 60 * 90 && !allArrived(); ++frames) {
    stepFrames(1);
    if (frames % SAMPLE == 0) {
      // A step shorter than a tenth of the speed is standing, not walking; a unit at rest
      // stepping aside for the others is not on its path.
      for (std::size_t i = 0; i < agents_.size(); ++i)
        if (!agents_[i]->resting())
          tracks[i].sample(agents_[i]->position(), 0.1f * agents_[i]->speed * SAMPLE / 60.0f);
    }
    if (frames % 3 == 0) overlap = std::max(overlap, worstOverlap());
    if (mostThrough < 0) {
      auto through = std::count_if(agents_.begin(), agents_.end(), [](NavAgent* a) {
        return std::hypot(a->position().x - a->target().x, a->position().z - a->target().z) < 1.0f;
      });
      if (through * 10 >= static_cast<long>(agents_.size()) * 9) mostThrough = frames;
    }
  }
  std::vector<int> reversals;
  for (const Track& t : tracks) reversals.push_back(t.reversals);
  std::sort(reversals.begin(), reversals.end());
  int median = reversals[reversals.size() / 2], most = reversals.back();
  std::printf(
      "crossing: %d frames (nine in ten through after %d), overlap %.3f, reversals median %d, most "
      "%d\n",
      frames, mostThrough, static_cast<double>(overlap), median, most);
  EXPECT_LE(median, 2);
  EXPECT_LE(most, 12);
  EXPECT_LT(overlap, 0.10f);
  EXPECT_TRUE(mostThrough >= 0 && mostThrough < 60 * 60) << "the crossing must not jam";
  EXPECT_LT(frames, 60 * 85) << "nobody is left behind";
}

TEST_F(NavCrowd, AgentsSentToOnePointComeToRestAroundIt) {
  struct Case {
    const char* name;
    int count;
  };
  for (const Case& c : {Case{"two", 2}, Case{"ten", 10}, Case{"thirty", 30}}) {
    SCOPED_TRACE(c.name);
    world().reset();
    agents_.clear();
    glm::vec3 point(2, 0, 3);
    for (int i = 0; i < c.count; ++i) {
      float a = static_cast<float>(i) * 2.39996f;
      walkTo(unit({std::cos(a) * 8, 0, std::sin(a) * 8}), point);
    }
    stepFrames(60 * 8);
    std::vector<glm::vec3> settled;
    for (NavAgent* a : agents_) settled.push_back(a->position());
    // The AIs hand the same point to the agent every frame: that must not stir it.
    for (int f = 0; f < 120; ++f) {
      for (NavAgent* a : agents_) walkTo(a, point);
      stepFrames(1);
    }
    float drift = 0, spread = 0;
    for (std::size_t i = 0; i < agents_.size(); ++i) {
      EXPECT_TRUE(agents_[i]->resting()) << i;
      EXPECT_TRUE(agents_[i]->arrived()) << i;
      drift = std::max(drift, flatDistance(agents_[i]->position(), settled[i]));
      spread = std::max(spread, flatDistance(agents_[i]->position(), point));
    }
    EXPECT_LT(drift, 0.01f);
    EXPECT_LT(worstOverlap(), 0.10f);
    // Gathered about the point: thirty discs of radius 0.5 packed tight fill a circle of 3.
    EXPECT_LT(spread, std::sqrt(static_cast<float>(c.count)) + 0.5f);
  }
}

TEST_F(NavCrowd, ARestingAgentWalksAgainForANewTargetOrWhenShovedOff) {
  NavAgent* a = unit({0, 0, 0});
  walkTo(a, {4, 0, 0});
  stepFrames(120);
  ASSERT_TRUE(a->resting());
  walkTo(a, {4, 0, 0.05f});  // the same point, give or take: still at rest
  EXPECT_TRUE(a->resting());
  walkTo(a, {4, 0, 3});
  EXPECT_FALSE(a->resting());
  stepFrames(120);
  EXPECT_TRUE(a->resting());
  EXPECT_LT(flatDistance(a->position(), {4, 0, 3}), a->stoppingDistance);
  // A walker going through steps it aside; it comes back to its place.
  NavAgent* b = unit({4, 0, -3});
  walkTo(b, {4, 0, 9});
  stepFrames(240);
  EXPECT_TRUE(b->arrived());
  EXPECT_TRUE(a->resting());
  EXPECT_LT(flatDistance(a->position(), {4, 0, 3}), 0.5f);
}

TEST_F(NavCrowd, ACrowdAtRestAnswersAChangeThatMovesNothing) {
  // Settled side by side, nothing moves from frame to frame; each change below touches a
  // field only, never a transform, and must still be seen.
  struct Case {
    const char* name;
    void (*change)(NavAgent& a, NavController& body);
    bool (*seen)(const NavAgent& a, const NavAgent& other);
  };
  const Case cases[] = {
      {"a body that grows pushes its neighbour off",
       [](NavAgent&, NavController& body) { body.radius = 1.5f; },
       [](const NavAgent& a, const NavAgent& other) {
         return std::hypot(a.position().x - other.position().x,
                           a.position().z - other.position().z) > 1.8f;
       }},
      {"a faster agent sent on walks off at once",
       [](NavAgent& a, NavController&) {
         a.speed = 8;
         a.setTarget(a.target() - glm::vec3(6, 0, 0));
         a.recalculate();
       },
       [](const NavAgent& a, const NavAgent&) { return a.position().x < -3; }},
      {"an agent given a speed out of the world's bounds is left out",
       [](NavAgent& a, NavController&) { a.speed = std::numeric_limits<float>::infinity(); },
       [](const NavAgent&, const NavAgent&) { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().reset();
    agents_.clear();
    NavAgent* a = unit({0, 0, 0});
    NavAgent* b = unit({1.2f, 0, 0});
    walkTo(a, {0, 0, 0});
    walkTo(b, {1.2f, 0, 0});
    stepFrames(60);
    ASSERT_TRUE(a->resting() && b->resting());
    c.change(*a, *a->getComponent<NavController>());
    stepFrames(60);
    EXPECT_TRUE(c.seen(*a, *b));
  }
  EXPECT_TRUE(logged("navigation leaves out NavAgent", engine::LogLevel::Error));
}
