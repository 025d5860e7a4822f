// Field resources harvested by the hero walking in: the drops by kind, their landing points,
// the spent look and what follows it (removal, regrowth, nothing), and the tutorial zones.
#include <gtest/gtest.h>

#include <cmath>

#include "core/GameGlobal.h"
#include "economy/新手资源.h"
#include "economy/野外采集资源.h"
#include "economy/金钱.h"
#include "economy/食物.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Random.h"
#include "tests/units/UnitFixture.h"

using engine::GameObject;
using 掉落类型 = 野外采集资源::掉落类型;

namespace {
// Stands in for the proximity display that answers the node's hide and show messages.
class 假远程显示 : public engine::Component {
  ENGINE_COMPONENT(假远程显示)
 public:
  // Counters rather than flags, so a row can tell one message from a repeated one: the regrowing
  // row expects exactly 1 hide and 1 show, the node spent for good 0 and 0.
  int hidden = 0, shown = 0;
  void 隐藏节点() { ++hidden; }
  void 显示节点() { ++shown; }
};
}  // namespace
// The quoted strings are the message names the methods answer to. They must match what the node
// sends; if one drifts, its counter stays at 0 and the rows expecting 1 fail.
ENGINE_REGISTER(假远程显示, engine::Component) {
  t.receiver("隐藏节点", &假远程显示::隐藏节点);
  t.receiver("显示节点", &假远程显示::显示节点);
}

namespace {
// The node stands at height 1, not 0, so landing heights must be read relative to it. AWAY is 30
// units off along x, far beyond the 3 units a drop may land from the node, so a waiting hero
// touches neither.
const glm::vec3 NODE{10, 1, 0};
const glm::vec3 AWAY{-20, 0, -20};

class FieldResource : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    // Each pickup template holds a name and a single component, which is all that values() and
    // clear() need to find the drops by type.
    writeAsset("Prefab/测试/金币.json", R"({"name":"金币","components":[{"type":"金钱"}]})");
    writeAsset("Prefab/测试/米.json", R"({"name":"米","components":[{"type":"食物"}]})");
    heroObject = spawn("主角", AWAY);
    heroObject->addComponent<engine::SphereCollider>();
    stepFrames(1);
    // A full load, so the hero leaves the drops where they land.
    unit(heroObject).金币 = GameGlobal::金币最大值;
    unit(heroObject).食物 = GameGlobal::食物最大值;
  }
  /// Removes the node and every pickup, for the next row.
  void clear() {
    // A node that removed itself has already turned its Ref null, so the row that expects removal
    // skips this. The display is a separate root object and has to be destroyed on its own.
    if (node) world().destroy(node.get());
    if (display) world().destroy(&display->gameObject());
    for (auto* g : world().findObjectsOfType<金钱>()) world().destroy(&g->gameObject());
    for (auto* f : world().findObjectsOfType<食物>()) world().destroy(&f->gameObject());
    stepFrames(1);
  }

  // Builds one node and points the fixture's Refs at it. Call clear() before building another: the
  // Refs would move to the new node, while the old node and its pickups stayed in the world and
  // were counted by values().
  野外采集资源& makeNode(掉落类型 kind, int value, const char* drop = "Prefab/测试/金币") {
    GameObject* o = world().createObject("树");
    o->setPosition(NODE);
    auto* box = o->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(2);
    standing = world().createObject("原始", o);
    spent = world().createObject("采集后", o);
    minimap = world().createObject("小地图", o);
    // Outside the node, so that it outlives a removed node.
    display = world().createObject("远程")->addComponent<假远程显示>();
    auto* n = o->addComponent<野外采集资源>();
    // The wiring is done by hand, before any frame is stepped with the new node in the world.
    n->原始模型 = standing;
    n->采集后显示模型 = spent;
    n->小地图节点 = minimap;
    n->远程采集节点 = world().createObject("节点", &display->gameObject());
    n->_掉落类型 = kind;
    n->采集数值 = value;
    n->掉落资源 = {drop};
    node = o;
    return *n;
  }
  /// The hero steps into the node for one frame and out again, so the drops stay put.
  void walkIn() {
    // Ending outside the trigger also makes the next call a new entry, which the tests for a
    // second harvest and for regrowth rely on.
    heroObject->setPosition(NODE);
    stepFrames(1);
    heroObject->setPosition(AWAY);
    stepFrames(1);
  }
  // The trigger box's enabled state serves as the measure of a harvestable node. This dereferences
  // node, so check the Ref first wherever the node may have been removed.
  bool harvestable() const { return node->getComponent<engine::BoxCollider>()->enabled(); }
  // True only for the standing model alone. Both models shown, or neither, gives false, so a false
  // result does not by itself prove the spent look.
  bool looksStanding() const { return standing->activeSelf() && !spent->activeSelf(); }
  // Gold values come first, then food. The rows expect equal values or a single one, so the order
  // in which the world lists the pickups does not matter.
  static std::vector<int> values() {
    std::vector<int> out;
    for (auto* g : engine::World::get().findObjectsOfType<金钱>()) out.push_back(g->数值);
    for (auto* f : engine::World::get().findObjectsOfType<食物>()) out.push_back(f->数值);
    return out;
  }

  GameObject* heroObject = nullptr;
  // These turn null when their object is destroyed, and the removal test reads !node for exactly
  // that.
  engine::Ref<GameObject> node, standing, spent, minimap;
  engine::Ref<假远程显示> display;
};
}  // namespace

TEST_F(FieldResource, DropsFollowTheKindAndTheHarvestValue) {
  struct Case {
    掉落类型 kind;
    int value;
    const char* drop;
    std::vector<int> expected;
  };
  // With value 5 the first kind gives five pickups of 1 and the second kind one pickup of 5. At
  // value 0 they differ again: the first drops nothing, the second still drops one pickup worth 0.
  const Case cases[] = {
      {掉落类型::按数值掉, 5, "Prefab/测试/金币", {1, 1, 1, 1, 1}},
      {掉落类型::只掉一个, 5, "Prefab/测试/金币", {5}},
      {掉落类型::只掉一个, 3, "Prefab/测试/米", {3}},
      {掉落类型::按数值掉, 0, "Prefab/测试/金币", {}},
      {掉落类型::只掉一个, 0, "Prefab/测试/金币", {0}},
      {掉落类型::NullType, 5, "Prefab/测试/金币", {}},
      {掉落类型::按数值掉, 5, "", {}},
  };
  for (const Case& c : cases) {
    // The enum value is used as an index into its name table, so this label relies on the table
    // listing the enumerators in value order from 0.
    SCOPED_TRACE(std::string(engine::EnumNames<掉落类型>::values[static_cast<int>(c.kind)].second) +
                 " " + std::to_string(c.value) + " " + c.drop);
    auto& n = makeNode(c.kind, c.value, c.drop);
    walkIn();
    EXPECT_EQ(values(), c.expected);
    EXPECT_EQ(n.采集数值, c.value) << "the hero's harvest leaves the value as it was";
    // Checked for every row, including those that drop nothing: the node is used up by the visit,
    // not by a successful drop.
    EXPECT_FALSE(harvestable());
    EXPECT_FALSE(standing->activeSelf());
    EXPECT_TRUE(spent->activeSelf());
    clear();
  }
}

TEST_F(FieldResource, EveryDropLandsOneToThreeUnitsOffOnBothAxesAfterAnArc) {
  // Summed over all seeds: 12 seeds with 3 drops each give 36 landings to spread over four
  // quadrants.
  std::array<int, 4> quadrants{};
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // Seeded before the harvest, so each round's landing points are the same on every run and a
    // failure can be repeated from the traced seed.
    engine::Random::seed(seed);
    auto& n = makeNode(掉落类型::按数值掉, 3);
    n.Y偏移量 = 0.5f;
    walkIn();
    auto drops = world().findObjectsOfType<金钱>();
    // Must stop the test on a mismatch, because drops[0] is read below.
    ASSERT_EQ(drops.size(), 3u);
    float highest = 0;
    // Follows only the first drop, sampling its height before each frame. The 40 frames also give
    // all three drops time to land before their final positions are checked.
    for (int frame = 0; frame < 40; ++frame) {
      highest = std::max(highest, drops[0]->position().y);
      stepFrames(1);
    }
    // With the node at height 1 the path must pass 3.5, while the drop comes to rest at 1.5, so a
    // straight slide to the landing point would fail.
    EXPECT_GT(highest, NODE.y + 2.5f) << "the path rises over the node";
    for (auto* d : drops) {
      glm::vec3 off = d->position() - NODE;
      EXPECT_NEAR(off.y, 0.5f, 1e-3f);
      // The range holds for each axis separately, not for the distance: an offset of (1, 3)
      // passes, but (0, 2) fails although it is 2 units away.
      for (float a : {off.x, off.z}) {
        EXPECT_GE(std::abs(a), 1.0f - 1e-3f);
        EXPECT_LE(std::abs(a), 3.0f + 1e-3f);
      }
      // Negative x adds 2 and negative z adds 1, so an offset of (-2, 1.5) counts in slot 2 and
      // (-2, -1.5) in slot 3.
      ++quadrants[static_cast<std::size_t>((off.x < 0) * 2 + (off.z < 0))];
    }
    clear();
  }
  for (int q : quadrants) EXPECT_GT(q, 0) << "every quadrant is reached";
}

TEST_F(FieldResource, TheSpentNodeIsRemovedRegrowsOrStaysAsItsFlagsSay) {
  struct Case {
    const char* what;
    bool destroy, regrow;
    bool gone, regrown;
    int hides, shows;
  };
  const Case cases[] = {
      {"removed", true, false, true, false, 1, 0},
      {"regrows", false, true, false, true, 1, 1},
      {"removal wins over regrowth", true, true, true, false, 1, 0},
      {"spent for good", false, false, false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto& n = makeNode(掉落类型::只掉一个, 2);
    n.是否采集后销毁 = c.destroy;
    n.延迟销毁时间 = 1;
    n.是否采可再生 = c.regrow;
    n.延迟再生时间 = 2;
    walkIn();
    // Checked before the 1 s removal delay has run out, so the node still exists: its minimap mark
    // goes at once if it will vanish or regrow, and stays if it is spent for good.
    EXPECT_EQ(minimap->activeSelf(), !(c.destroy || c.regrow));
    walkIn();  // spent: no second harvest
    EXPECT_EQ(values().size(), 1u);
    // 150 frames are 2.5 s at 60 frames a second, past both the 1 s removal and the 2 s regrowth.
    stepFrames(150);
    EXPECT_EQ(!node, c.gone);
    if (node) {
      EXPECT_EQ(harvestable(), c.regrown);
      EXPECT_EQ(looksStanding(), c.regrown);
      // The mark shows if it was never hidden or if regrowth brought it back: false || true for
      // the regrowing row, true || false for the node spent for good.
      EXPECT_EQ(minimap->activeSelf(), !(c.destroy || c.regrow) || c.regrown);
    }
    EXPECT_EQ(display->hidden, c.hides);
    EXPECT_EQ(display->shown, c.shows);
    if (c.regrown) {
      walkIn();
      // Two, because the pickup of the first harvest still lies there beside the new one.
      EXPECT_EQ(values().size(), 2u) << "a regrown node is harvested again";
    }
    clear();
  }
}

TEST_F(FieldResource, ANodeEmptiedByWorkersRegrowsEmpty) {
  struct Case {
    掉落类型 kind;
    std::vector<int> expected;
  };
  for (const Case& c : {Case{掉落类型::按数值掉, {}}, Case{掉落类型::只掉一个, {0}}}) {
    auto& n = makeNode(c.kind, 4);
    n.是否采可再生 = true;
    n.延迟再生时间 = 1;
    n.刷新数据();
    EXPECT_TRUE(harvestable()) << "a node with value left stays standing";
    // The value is set directly, as if workers had taken the last of it; the refresh then has to
    // notice the 0 and turn the node to its spent state without the hero.
    n.采集数值 = 0;
    n.刷新数据();
    EXPECT_FALSE(harvestable());
    EXPECT_TRUE(values().empty()) << "the workers' emptying drops nothing";
    // 70 frames are about 1.17 s, just past the 1 s regrowth delay.
    stepFrames(70);
    ASSERT_TRUE(harvestable());
    walkIn();
    // Regrowth does not refill the value, so the results match the value 0 rows of the drop test:
    // no pickup, or one worth 0.
    EXPECT_EQ(values(), c.expected);
    clear();
  }
}

TEST_F(FieldResource, TutorialZonesReportTheirStepEveryTimeTheHeroEnters) {
  struct Case {
    const char* name;
    int step;  // -1: none
  };
  for (const Case& c :
       {Case{"新手金币", 0}, Case{"新手食物", 3}, Case{"新手木材", -1}, Case{"", -1}}) {
    SCOPED_TRACE(c.name);
    GameObject* o = world().createObject("新手");
    auto* box = o->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    o->addComponent<新手资源>()->资源名称 = c.name;
    GameGlobal::新手引导步骤列表 = {};
    heroObject->setPosition({0, 0, 0});
    stepFrames(1);
    GameGlobal::引导步骤 expected{};
    // The check comes first because -1 cast to size_t would index far outside the list.
    if (c.step >= 0) expected[static_cast<std::size_t>(c.step)] = true;
    EXPECT_EQ(GameGlobal::新手引导步骤列表, expected);
    // Cleared between the two entries; otherwise the flag left by the first one would satisfy the
    // second check.
    GameGlobal::新手引导步骤列表 = {};
    heroObject->setPosition(AWAY);
    stepFrames(1);
    heroObject->setPosition({0, 0, 0});
    stepFrames(1);
    EXPECT_EQ(GameGlobal::新手引导步骤列表, expected) << "entering again reports again";
    // The hero leaves before the zone is destroyed, so that he enters the next row's zone, built
    // in the same place, from outside.
    heroObject->setPosition(AWAY);
    world().destroy(o);
    stepFrames(1);
  }
}
