// The nearest-unit and first-in-range questions through the snapshot's grid must give what
// a scan of every entry gives: the same unit (the first listed of equally near ones, the
// first listed in range) at the same squared distance, over crowds and sparse fields, dead
// entries, ties, and points outside the field; and a list changed in mid-frame must be
// read afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "tests/units/UnitFixture.h"
#include "units/单位快照.h"
#include "units/近战.h"

namespace {
using engine::GameObject;
using 列表 = 单位快照::列表;

/// A small fixed generator, so that every layout is the same on every run.
struct Lcg {
  uint32_t state;
  float next(float lo, float hi) {
    state = state * 1664525u + 1013904223u;
    return lo + (hi - lo) * static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  }
};

struct Layout {
  const char* name;
  int units;
  float spread;   ///< half width of the square they stand in, world units
  int deadEvery;  ///< every n-th unit has fallen; 0 for none
  bool grid;      ///< on whole-unit spots, so that many distances tie
};

const Layout LAYOUTS[] = {
    {"crowd", 120, 6, 0, false},
    {"sparse field", 80, 60, 0, false},
    {"half fallen", 100, 10, 2, false},
    {"almost all fallen", 60, 10, 1, false},  // only the last few stand (see below)
    {"ties on a lattice", 100, 5, 3, true},
    {"a lattice seen from afar", 100, 60, 7, true},
    {"too few for the grid", 10, 8, 4, false},
};
}  // namespace

class UnitSnapshot : public UnitTest {};

TEST_F(UnitSnapshot, TheGridFindsWhatAScanOfEveryEntryFinds) {
  for (const Layout& layout : LAYOUTS) {
    SCOPED_TRACE(layout.name);
    world().reset();
    Lcg rng{static_cast<uint32_t>(layout.units * 7919)};
    列表 list;
    for (int i = 0; i < layout.units; ++i) {
      glm::vec3 at =
          layout.grid ? glm::vec3(static_cast<float>(i % 10) - 5, 0, static_cast<float>(i / 10) - 5)
                      : glm::vec3(rng.next(-layout.spread, layout.spread), 0,
                                  rng.next(-layout.spread, layout.spread));
      GameObject* o = spawn("敌", at);
      bool fallen = layout.deadEvery && i % layout.deadEvery == 0 && i < layout.units - 3;
      if (fallen) unit(o).生命值 = 0;
      list.emplace_back(o);
    }
    list.emplace_back(nullptr);  // a destroyed entry, as the lists may hold
    单位快照 snapshot;
    std::vector<glm::vec3> from{{0, 0, 0}, {0.5f, 0, 0.5f}, {-3, 0, 2}};
    for (int q = 0; q < 40; ++q) {
      float reach = layout.spread * 1.5f;
      from.emplace_back(rng.next(-reach, reach), rng.next(-1, 1), rng.next(-reach, reach));
    }
    from.emplace_back(500, 0, -500);  // far outside the field
    for (const glm::vec3& at : from) {
      float want = -1, got = -1;
      GameObject* scanned = 近战::最近存活(snapshot.of(list), at, want);
      GameObject* found = snapshot.最近存活(list, at, got);
      ASSERT_EQ(found, scanned) << "from " << at.x << ", " << at.z;
      EXPECT_EQ(got, want);
      for (float reach : {0.0f, 1.0f, 2.5f, layout.spread}) {
        const 列表单位* first = nullptr;
        for (const 列表单位& e : snapshot.of(list)) {
          if (e.存活() && 战斗::距离平方(at, e.position) <= reach * reach) {
            first = &e;
            break;
          }
        }
        EXPECT_EQ(snapshot.首个在内(list, at, reach), first)
            << "within " << reach << " of " << at.x << ", " << at.z;
      }
    }
  }
}

TEST_F(UnitSnapshot, AListChangedWithinTheFrameIsReadAfresh) {
  GameObject* far = spawn("敌", {10, 0, 0});
  GameObject* near = spawn("敌", {2, 0, 0});
  GameObject* nearer = spawn("敌", {1, 0, 0});
  world().step(1.0 / 60.0);
  单位快照 snapshot;
  列表 list{far};
  float d = 0;
  ASSERT_EQ(snapshot.最近存活(list, glm::vec3(0.0f), d), far);
  list.emplace_back(near);  // appended in the same frame
  EXPECT_EQ(snapshot.最近存活(list, glm::vec3(0.0f), d), near);
  list.erase(list.begin() + 1);  // taken off again
  EXPECT_EQ(snapshot.最近存活(list, glm::vec3(0.0f), d), far);
  list.insert(list.begin(), nearer);  // put in front
  EXPECT_EQ(snapshot.最近存活(list, glm::vec3(0.0f), d), nearer);
  list.clear();
  EXPECT_EQ(snapshot.最近存活(list, glm::vec3(0.0f), d), nullptr);
}
