// Land plots: purchase points offered next to open ground, locked until enough plots are
// open, paid in gold; opening a plot and what it reveals; attached plots.
#include <string>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "economy/地块.h"
#include "economy/地块控制.h"
#include "economy/地块触发器.h"
#include "economy/附属地块.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"
#include "tests/support/TestWorld.h"
#include "units/士兵.h"

using engine::GameObject;

namespace {
// The tests fill this by position, so the field order matters: {"地块C", 200, false, 3, 2} is a
// closed plot at x = 200 with price 3 and a limit of 2 open plots.
struct 地块设定 {
  std::string 名称;
  float x = 0;
  bool 开启 = false;
  int 金币 = 0;
  int 限制 = 0;
};
}  // namespace

class LandPlotTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    templates_ = 0;
    hero_ = nullptr;
  }

  /// A plot standing at (x, 0, 0) with its blocking node and centre there.
  地块& 地块of(const 地块设定& s) {
    // A new path for every plot, so that plots with different data never write over each other's
    // template.
    const std::string path = 新模板();
    // The name goes into the JSON unescaped, so it must not contain quotes or backslashes. The
    // collider and centre fields are given as child names and refer to the two children listed at
    // the end.
    writeAsset(path + ".json", R"({"name":")" + s.名称 + R"(","position":[)" + std::to_string(s.x) +
                                   R"(,0,0],"components":[{"type":"地块","地块限制_最大值":)" +
                                   std::to_string(s.限制) + R"(,"金币需求":)" +
                                   std::to_string(s.金币) + R"(,"默认开启":)" +
                                   (s.开启 ? "true" : "false") +
                                   R"(,"碰撞器":"碰撞器","中心":"中心"}],
      "children":[{"name":"碰撞器"},{"name":"中心"}]})");
    // The world owns the plot; the reference is dead after world().reset().
    return *engine::SceneLoader::instantiate(path)->getComponent<地块>();
  }

  /// The shipped purchase point at (x, 0, 0), selling the plot.
  地块控制& 购买点(地块& plot, float x) {
    GameObject* o = engine::SceneLoader::instantiate("Prefab/地块/地块控制");
    o->setPosition(glm::vec3(x, 0, 0));
    auto* point = o->getComponent<地块控制>();
    // Assigned before the next frame is stepped. Step one before reading 状态(), either directly or
    // through 主角().
    point->_地块 = &plot;
    return *point;
  }

  士兵& 主角(int 金币) {
    hero_ = world().createObject("主角");
    hero_->tag = "Player";
    auto* unit = hero_->addComponent<士兵>();
    hero_->addComponent<engine::SphereCollider>()->radius = 0.3f;
    unit->金币 = 金币;
    // Parks the hero far from every plot and steps a frame, which also gives the plots and
    // purchase points built before him their first frame.
    离开();
    return *unit;
  }
  void 走进(地块控制& point) {
    // The hero stays on the point, so gold keeps draining through the following 等待() until 离开() is
    // called.
    hero_->setPosition(point.gameObject().position());
    stepFrames(1);
  }
  void 离开() {
    hero_->setPosition(glm::vec3(0, 0, -100));
    stepFrames(1);
  }
  /// Drain calls come every 0.1 s.
  void 等待(double seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  static bool 显示中(const engine::Component* c) {
    // A missing component counts as not shown, so optional panels can be passed without a check.
    // An active object under an inactive parent counts as hidden too.
    return c && c->gameObject().activeInHierarchy();
  }
  static std::string 文本(const engine::Ref<engine::ui::UIPanel>& panel, const char* child) {
    engine::ui::GObject* text = panel->ui()->getChild(child);
    // "none" makes a missing text field show up in the compared string instead of crashing the
    // test.
    return text ? text->text() : "none";
  }
  /// What a purchase point shows: "hidden", or the shown parts: "trigger lock gold".
  static std::string 状态(地块控制& p) {
    // The trigger decides first: with it hidden the answer is "hidden", whatever the two panels
    // are doing.
    if (!显示中(p._地块触发器.get())) return "hidden";
    std::string s = "trigger";
    if (显示中(p.地块限制.get()))
      s += " lock " + 文本(p.地块限制, "当前文本") + "/" + 文本(p.地块限制, "上限文本");
    if (显示中(p.金币限制.get())) s += " gold " + 文本(p.金币限制, "当前文本");
    return s;
  }

  std::string 新模板() { return "Prefab/测试/地块" + std::to_string(++templates_); }

  GameObject* hero_ = nullptr;
  int templates_ = 0;
};

TEST_F(LandPlotTest, APurchasePointIsOfferedOnlyWithin42UnitsOfOpenGround) {
  // The first two rows bracket the limit: 42 is still offered, 42.5 is not. In the last row one
  // plot is open and two are needed, hence "1/2".
  struct Row {
    const char* name;
    float distance;
    bool groundOpen;
    int limit;
    const char* shows;
  } rows[] = {
      {"at 42 units of open ground", 42.0f, true, 0, "trigger gold 5"},
      {"at 42.5 units", 42.5f, true, 0, "hidden"},
      {"next to closed ground only", 5.0f, false, 0, "hidden"},
      {"close but locked", 10.0f, true, 2, "trigger lock 1/2"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Without this the open ground of an earlier row would remain at x = 0 and the row with closed
    // ground only would wrongly have open ground nearby.
    world().reset();
    地块of({"地块A", 0, r.groundOpen, 0, 0});
    // The plot for sale is closed and stands at x = 100, so the distance that counts is the one
    // from the point to the ground at x = 0.
    地块& sold = 地块of({"地块B", 100, false, 5, r.limit});
    地块控制& point = 购买点(sold, r.distance);
    stepFrames(1);
    EXPECT_EQ(状态(point), r.shows);
  }
}

TEST_F(LandPlotTest, ALockedPlotTakesNoGoldUntilEnoughPlotsAreOpen) {
  地块of({"地块A", 0, true});
  地块& first = 地块of({"地块B", 100, false, 0, 0});
  地块& second = 地块of({"地块C", 200, false, 3, 2});
  // Both points lie within 42 units of the open plot at x = 0, so any difference between them
  // comes from the limit and not from distance.
  地块控制& p1 = 购买点(first, 20);
  地块控制& p2 = 购买点(second, 30);
  士兵& hero = 主角(10);
  EXPECT_EQ(GameGlobal::地块开启总数, 1) << "plots open from the start add nothing";
  EXPECT_EQ(状态(p2), "trigger lock 1/2");

  走进(p2);
  // Long enough for several drain calls at 0.1 s apart, so an unchanged purse is not just a matter
  // of too little time.
  等待(0.5);
  EXPECT_EQ(hero.金币, 10) << "a locked plot takes nothing";
  EXPECT_EQ(second.金币需求, 3);

  走进(p1);
  等待(0.2);
  EXPECT_TRUE(first.默认开启) << "a plot priced 0 opens as soon as the hero steps in";
  EXPECT_EQ(GameGlobal::地块开启总数, 2);
  stepFrames(1);
  // The lock panel is never hidden again and keeps the last count it showed.
  EXPECT_EQ(状态(p2), "trigger lock 1/2 gold 3");

  走进(p2);
  等待(0.5);
  // 10 gold less the price of 3. The first plot was free, and the earlier wait on the locked plot
  // took nothing.
  EXPECT_EQ(hero.金币, 7);
  EXPECT_TRUE(second.默认开启);
  EXPECT_EQ(GameGlobal::地块开启总数, 3);
}

TEST_F(LandPlotTest, APartPaidPlotKeepsItsRemainderAndOpensWhenPaidInFull) {
  // Content and minimap mark are tied to the plot only through their names, a prefix followed by
  // the plot's name. Nothing in this test links them by hand.
  GameObject* content = world().createObject("归属地块B");
  GameObject* minimap = world().createObject("小地图");
  GameObject* marker = world().createObject("小地图地块B", minimap);
  地块of({"地块A", 0, true});
  地块& plot = 地块of({"地块B", 60, false, 15, 0});
  地块& beyond = 地块of({"地块C", 120, false, 1, 0});
  地块控制& point = 购买点(plot, 30);
  地块控制& far = 购买点(beyond, 90);  // 90 from the first plot, 30 from the one bought
  // The minimap signal has to be sent before the check below, which expects the plot to have
  // picked up its mark.
  GameInit::布置小地图.emit();
  EXPECT_EQ(plot.小地图节点.get(), marker);
  EXPECT_FALSE(content->activeSelf()) << "a closed plot's content is hidden";
  士兵& hero = 主角(10);
  // The only open ground is 90 units away. The plot at 60 is near enough but still closed, so it
  // does not count yet.
  EXPECT_EQ(状态(far), "hidden");

  走进(point);
  等待(1.5);
  EXPECT_EQ(hero.金币, 0);
  // 15 less the 10 gold the hero had leaves 5, and the plot keeps that remainder while he is away.
  EXPECT_EQ(状态(point), "trigger gold 5");
  EXPECT_FALSE(plot.默认开启);
  离开();
  hero.金币 = 20;
  走进(point);
  等待(1.0);
  // Only the remaining 5 of the 20 are taken, not the full price again.
  EXPECT_EQ(hero.金币, 15);
  EXPECT_EQ(plot.金币需求, 0);
  ASSERT_TRUE(plot.默认开启);
  EXPECT_FALSE(plot.碰撞器->activeSelf());
  EXPECT_TRUE(content->activeSelf());
  EXPECT_TRUE(marker->activeSelf());
  EXPECT_EQ(状态(far), "trigger gold 1") << "every purchase point looks again on an opening";

  // The total is 2 from the one counted at the start plus this plot; a repeated call must not make
  // it 3, since the limits of other plots are compared with that number.
  plot.地块开启();
  EXPECT_EQ(GameGlobal::地块开启总数, 2) << "opening an open plot counts nothing";
}

TEST_F(LandPlotTest, AnAttachedPlotAppearsWithTheFirstOfItsPlotsAndStays) {
  地块& a = 地块of({"地块A", 0, false});
  地块& b = 地块of({"地块B", 10, false});
  地块& other = 地块of({"地块C", 20, false});
  GameObject* o = world().createObject("附属");
  auto* mesh = o->addComponent<engine::MeshRenderer>();
  auto* attached = o->addComponent<附属地块>();
  // The third plot is left out on purpose of this list, so that its opening can show that
  // unrelated plots change nothing.
  attached->关联地块列表 = {&a.gameObject(), &b.gameObject()};
  stepFrames(1);
  EXPECT_FALSE(mesh->enabled()) << "unseen until a plot of its own opens";
  other.地块开启();
  EXPECT_FALSE(mesh->enabled());
  a.地块开启();
  EXPECT_TRUE(mesh->enabled());
  b.地块开启();
  EXPECT_TRUE(mesh->enabled());
  // The starting 1 plus the three plots opened here; the attached plot itself is not counted.
  EXPECT_EQ(GameGlobal::地块开启总数, 4);
}

TEST_F(LandPlotTest, TheSceneResetEmptiesThePlotRegistries) {
  地块of({"地块A", 0, true});
  world().createObject("附属")->addComponent<附属地块>();
  ASSERT_EQ(地块::地块列表().size(), 1u);
  // Moved away from its starting value so that the 1 expected after the reset proves it was
  // written.
  GameGlobal::地块开启总数 = 3;
  GameGlobal::重置场景信息();
  // Nothing here destroys the plot objects, so the reset itself must empty the lists.
  EXPECT_TRUE(地块::地块列表().empty());
  EXPECT_TRUE(附属地块::附属地块列表().empty());
  EXPECT_EQ(GameGlobal::地块开启总数, 1);
}

TEST_F(LandPlotTest, BrokenPlotDataIsReportedAndHarmless) {
  // A plot without a centre is measured from where it stands; a point selling no plot
  // stays hidden; a trigger away from any purchase point, or one selling a plot that is
  // open already, takes nothing.
  writeAsset("Prefab/测试/无中心.json",
             R"({"name":"地块X","components":[{"type":"地块","默认开启":true}]})");
  // This plot is open and stands at the origin, which is what lets the point at x = 20 be offered
  // in the last check.
  engine::SceneLoader::instantiate("Prefab/测试/无中心");
  地块& sold = 地块of({"地块B", 100, false, 2, 0});
  地块控制& near = 购买点(sold, 20);
  GameObject* orphan = world().createObject("孤点");
  orphan->addComponent<地块控制>();
  GameObject* stray = world().createObject("孤触发器");
  stray->addComponent<engine::BoxCollider>()->isTrigger = true;
  stray->addComponent<地块触发器>();
  // Open from the start yet priced 4, and the hero's 5 gold would cover it, so only the open state
  // can stop the payment.
  地块& held = 地块of({"地块C", 200, true, 4, 0});
  地块控制& resold = 购买点(held, 210);
  士兵& hero = 主角(5);
  hero_->setPosition(stray->position());
  等待(0.5);
  EXPECT_EQ(hero.金币, 5);
  走进(resold);
  等待(0.5);
  EXPECT_EQ(hero.金币, 5) << "an open plot priced in its data takes no gold";
  EXPECT_EQ(GameGlobal::地块开启总数, 1);
  EXPECT_TRUE(logged("地块没有中心", engine::LogLevel::Error));
  EXPECT_TRUE(logged("地块控制没有所卖的地块", engine::LogLevel::Error));
  EXPECT_TRUE(logged("父节点没有地块控制", engine::LogLevel::Error));
  EXPECT_EQ(状态(near), "trigger gold 2");
}

TEST_F(LandPlotTest, TheShippedPlotTemplatesAreWired) {
  GameObject* o = engine::SceneLoader::instantiate("Prefab/地块/地块");
  ASSERT_NE(o, nullptr);
  地块& plot = *o->getComponent<地块>();
  // Compares the wired references with the children found by name, so renaming a child or losing a
  // link in the shipped template fails here.
  EXPECT_EQ(plot.碰撞器.get(), o->find("碰撞器"));
  EXPECT_EQ(plot.中心.get(), o->find("中心"));
  GameObject* a = engine::SceneLoader::instantiate("Prefab/地块/附属地块");
  ASSERT_NE(a, nullptr);
  EXPECT_NE(a->getComponent<附属地块>(), nullptr);
  EXPECT_NE(a->getComponent<engine::MeshRenderer>(), nullptr);
  EXPECT_EQ(errorCount(), 0);
}
