// The game HUD on the shipped screen: what its set-up binds, the general selection and its
// cards, the battle button, the tutorial hint, the floating message and the clips it plays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameGlobal.h"
#include "economy/EconomySignals.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/当前建筑.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/PointerRouter.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIPanel.h"
#include "tests/economy/BuildingFixture.h"
#include "tests/units/UnitFixture.h"
#include "ui/UI_Game.h"
#include "units/Hero.h"
#include "units/UnitSignals.h"
#include "units/友方人工智能.h"
#include "units/敌方人工智能.h"

using engine::GameObject;
using engine::ui::GObject;
using engine::ui::GRoot;
using engine::ui::UIPackage;

namespace {

/// Keeps the clips asked for, so a test can tell which one played.
struct ClipLog : engine::AudioDevice {
  std::vector<std::string> clips;
  // One-shot clips are the ones the tests ask about, so the other calls of the device do nothing.
  void playOneShot(const engine::AudioSource&, const std::string& clip) override {
    clips.push_back(clip);
  }
  void play(const engine::AudioSource&) override {}
  void stop(const engine::AudioSource&) override {}
  void update(const engine::AudioSource&) override {}
  void forget(const engine::AudioSource&) override {}
};

// Clears the interface state that outlives a test: what hangs on the root, the loaded packages and
// the translations, which an empty table replaces. A failed ASSERT leaves just this function; the
// caller goes on with the failure recorded.
void clearUi() {
  GRoot::inst().reset();
  UIPackage::removeAll();
  ASSERT_TRUE(engine::Translations::install("<strings/>"));
}

/// The scene's HUD object: the screen panel of the shipped package and the HUD, with the
/// clips the scene gives it. Its set-up runs before the next frame.
UI_Game* addHud(engine::World& world) {
  // Made inactive so the panel's fields are in place before its creation, as a scene
  // file gives them.
  GameObject* o = world.createObject("HUD");
  o->setActive(false);
  auto* panel = o->addComponent<engine::ui::UIPanel>();
  panel->package = "Main";
  panel->componentName = "UI_Game";
  panel->mode = engine::ui::UIPanelMode::Screen;
  auto* hud = o->addComponent<UI_Game>();
  hud->开战音效 = {"Sound/开战"};
  hud->建筑建造升级音效 = {"Sound/建造"};
  hud->主基地升级音效 = {"Sound/主基地升级"};
  hud->拾取交付货币音效 = {"Sound/拾取"};
  o->setActive(true);
  return hud;
}

// A unit world with an empty interface and a device that records clips. Tests make the HUD
// themselves, because the hero, the globals and the fixture assets it reads at set-up have to be
// there first.
class HudTest : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    clearUi();
    engine::AudioDevice::install(&clips_);
    UI_Game::Ptr.reset();
  }
  void TearDown() override {
    UnitTest::TearDown();
    clearUi();
    // clips_ is a member, so the device must be taken away before the fixture dies. It is done
    // after the world is emptied, so that objects on their way out still find it.
    engine::AudioDevice::install(nullptr);
  }
  // Returns a HUD whose set-up has run, thanks to the one frame stepped here. Whatever that set-up
  // is to find must be made before this call.
  UI_Game* makeHud() {
    UI_Game* hud = addHud(world());
    stepFrames(1);
    return hud;
  }
  static GObject* child(UI_Game* hud, const char* path) {
    return hud->mainView()->findChildByPath(path);
  }
  static int page(UI_Game* hud, const char* controller) {
    return hud->mainView()->getController(controller)->selectedIndex();
  }
  // The card's own controller tells its state: page 0 for an unlocked general who can be chosen, 1
  // for one waiting to be recruited by video, 2 for a locked one.
  static int cardPage(UI_Game* hud, const char* card) {
    return child(hud, card)->asCom()->getController("c1")->selectedIndex();
  }

  ClipLog clips_;
};

}  // namespace

TEST_F(HudTest, TheShippedScreenHoldsEveryNameTheGameAddresses) {
  auto root = UIPackage::createObject("Main", "UI_Game");
  ASSERT_NE(root, nullptr);
  const char* children[] = {"金票数量文本", "银票数量文本", "开战按钮", "新手引导",
                            "新手引导/新手引导文本", "文字动效文本", "立即招募",
                            // the rewarded offers bind these
                            "投石车商务/可用标识", "投石车商务/投石车时间文本", "空投商务/可用标识",
                            "空投商务/空投时间文本", "坐骑商务/可用标识", "坐骑商务/坐骑时间文本",
                            "坐骑商务/次数文本", "坐骑商务/n123", "提速商务", "武装商务",
                            "更多游戏", "更多游戏背景", "关闭更多", "正常领取", "高级领取", "关闭1",
                            "关闭2", "神速领取", "武装领取", "视频提速", "视频上马", "视频投石车",
                            "视频武装"};
  // These nodes are looked up by name at run time, so a renamed node in the package would show up
  // here and not when compiling. A slash steps down into a child component.
  for (const char* path : children) EXPECT_NE(root->findChildByPath(path), nullptr) << path;
  // Controller, the pages it needs at least.
  const std::pair<const char*, int> controllers[] = {{"c2", 2},       {"c4", 2},   {"弹窗", 8},
                                                     {"招募人员", 9}, {"点将", 2}, {"轮播", 5}};
  for (auto [name, pages] : controllers) {
    auto* c = root->findController(name);
    ASSERT_NE(c, nullptr) << name;
    // More pages than needed are fine, since the game selects pages by index; the cards below must
    // have exactly three, one for each state.
    EXPECT_GE(c->pageCount(), pages) << name;
  }
  for (const char* card :
       {"张飞", "关羽", "赵云", "典韦", "徐晃", "张辽", "黄盖", "周瑜", "吕蒙"}) {
    SCOPED_TRACE(card);
    // A missing card becomes null here, so the check below reports it under its name and the loop
    // does not call into nothing.
    auto* c = root->findChild(card) ? root->findChild(card)->asCom() : nullptr;
    ASSERT_NE(c, nullptr);
    ASSERT_NE(c->findController("c1"), nullptr);
    EXPECT_EQ(c->findController("c1")->pageCount(), 3);
    for (const char* part : {"未解锁", "视频按钮", "选择按钮"}) {
      EXPECT_NE(c->findChild(part), nullptr) << part;
    }
  }
  EXPECT_NE(root->getTransition("文字动效"), nullptr);
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(HudTest, HudControlsStayAboveTheWalkingZoneAndClearOfEachOther) {
  // A thumb put down in the joystick's zone must walk, so nothing the HUD shows while the
  // hero walks may take a touch there; and two controls shown together must not overlap.
  auto root = UIPackage::createObject("Main", "UI_Game");
  ASSERT_NE(root, nullptr);
  // The zone starts at a fraction of the 1624 high design screen. Since y grows downward, a
  // control stays clear of the zone when its lower edge is at or above this value.
  const float zoneTop = 1624.0f * engine::PointerRouter::JOYSTICK_ZONE_TOP;
  // Controls that take turns in one place (the carousel, mount and speed) share a slot.
  const std::vector<std::vector<const char*>> slots = {
      {"开战按钮"},
      {"投石车商务"},
      {"空投商务"},
      {"坐骑商务", "提速商务"},
      {"武装商务"},
      {"更多游戏"},
      {"视频上马", "视频投石车", "视频武装", "视频提速"}};
  struct Box {
    const char* name;
    float x0, y0, x1, y1;
  };
  std::vector<std::pair<size_t, Box>> boxes;
  for (size_t s = 0; s < slots.size(); ++s) {
    for (const char* name : slots[s]) {
      GObject* c = root->findChildByPath(name);
      ASSERT_NE(c, nullptr) << name;
      // The names have no slash, so these nodes are direct children of the screen and their
      // positions can be compared with one another and with the screen's 750 width.
      Box b{name, c->x(), c->y(), c->x() + c->width(), c->y() + c->height()};
      EXPECT_LE(b.y1, zoneTop) << name << " reaches into the walking zone";
      EXPECT_GE(b.x0, 0.0f) << name;
      EXPECT_LE(b.x1, 750.0f) << name;
      boxes.emplace_back(s, b);
    }
  }
  for (const auto& [slotA, a] : boxes) {
    for (const auto& [slotB, b] : boxes) {
      // Takes each pair of slots once and leaves out two controls of the same slot, which are not
      // shown together and may share their place.
      if (slotA >= slotB) continue;
      // The comparisons are strict, so boxes that merely share an edge pass: one that ends at 100
      // and one that starts at 100 do not overlap.
      const bool overlap = a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      EXPECT_FALSE(overlap) << a.name << " overlaps " << b.name;
    }
  }
}

TEST_F(HudTest, SetUpTakesTheScreenAndShowsTheHerosLoadEveryFrame) {
  GameObject* hero = spawn("主角", {0, 0, 0});
  unit(hero).金币 = 12;
  unit(hero).食物 = 30;
  UI_Game* first = makeHud();
  // Two HUDs are made on purpose: the second must take over UI_Game::Ptr, and later both must give
  // up their listeners.
  UI_Game* hud = makeHud();
  EXPECT_EQ(UI_Game::Ptr.get(), hud) << "the newest HUD is the HUD";
  ASSERT_NE(hud->mainView(), nullptr);
  EXPECT_EQ(hud->mainView()->parent(), &GRoot::inst());
  EXPECT_EQ(hud->mainView()->size(), GRoot::inst().size()) << "stretched over the screen";
  EXPECT_EQ(GRoot::inst().designResolution(), glm::vec2(750, 1624));
  EXPECT_EQ(hud->hero(), &unit(hero));
  ASSERT_TRUE(GameGlobal::_AudioSource);
  EXPECT_EQ(&GameGlobal::_AudioSource->gameObject(), &hud->gameObject());
  EXPECT_EQ(hud->点将表.size(), 9u);
  // The table is keyed by the enum and its cards are found by the enum's own spelling, so the
  // names in the package and in the code have to agree letter for letter.
  for (const auto& [id, card] : hud->点将表) {
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), engine::enumName(id));
  }
  EXPECT_EQ(child(hud, "金票数量文本")->text(), "12");
  EXPECT_EQ(child(hud, "银票数量文本")->text(), "30");
  // Changed after set-up and visible one frame later, so the texts follow the hero and are not
  // just filled in once. A count of zero must show as "0" and not leave the old number standing.
  unit(hero).金币 = 0;
  unit(hero).食物 = 100;
  stepFrames(1);
  EXPECT_EQ(child(hud, "金票数量文本")->text(), "0");
  EXPECT_EQ(child(hud, "银票数量文本")->text(), "100");
  EXPECT_FALSE(child(hud, "开战按钮")->visibleInTree()) << "the button waits for its zone";
  EXPECT_EQ(errorCount(), 0);

  // Both HUDs listen until they go; then nothing is left listening.
  world().destroy(&first->gameObject());
  world().destroy(&hud->gameObject());
  // The objects are gone after this frame, so the children and listeners are counted behind it.
  // The signals are static: a listener left behind would still be called in later tests.
  stepFrames(1);
  EXPECT_EQ(GRoot::inst().numChildren(), 0u);
  EXPECT_EQ(UnitSignals::开战显示.listenerCount(), 0u);
  EXPECT_EQ(UnitSignals::新手引导文本显示.listenerCount(), 0u);
  EXPECT_EQ(EconomySignals::显示选武将界面.listenerCount(), 0u);
  EXPECT_EQ(EconomySignals::播放音效.listenerCount(), 0u);
}

TEST_F(HudTest, WithoutAPanelTheHudSaysSoAndTheGameGoesOn) {
  spawn("主角", {0, 0, 0});
  auto* hud = world().createObject("HUD")->addComponent<UI_Game>();
  stepFrames(2);
  // Two frames were stepped, yet the missing panel is reported a single time.
  EXPECT_EQ(timesLogged("no UIPanel"), 1);
  // Signals can reach the HUD at any moment, so each of these must cope with a null main view.
  hud->显示选武将界面();
  hud->开战显示();
  hud->新手引导文本显示("建设主基地");
  hud->飘字提示("正在加速");
  EXPECT_EQ(hud->mainView(), nullptr);
}

TEST_F(HudTest, CardsShowTheRecordInTheOrderOfTheTests) {
  struct Row {
    const char* card;
    std::vector<武将> unlocked;
    std::vector<武将> waiting;
    int page;
    const char* lockedTitle;  ///< the "未解锁" title, when locked
  };
  // The tests run in this order: unlocked, then waiting, then locked. 关羽 in both lists therefore
  // shows page 0. In neither list a card shows page 2 and names the level that unlocks its
  // general, 4 for 关羽 and 8 for 吕蒙, and 张飞 gets no exception when the record lacks him.
  const Row rows[] = {
      {"张飞", {武将::张飞}, {}, 0, nullptr},  // a new record
      {"关羽", {}, {武将::关羽}, 1, nullptr},
      {"关羽", {武将::关羽}, {武将::关羽}, 0, nullptr},  // unlocked before waiting
      {"关羽", {武将::张飞}, {}, 2, "第4关解锁"},
      {"张辽", {}, {武将::关羽}, 2, "第4关解锁"},
      {"典韦", {}, {}, 2, "第2关解锁"},
      {"吕蒙", {}, {}, 2, "第8关解锁"},
      {"张飞", {}, {}, 2, "第0关解锁"},
  };
  UI_Game* hud = makeHud();
  // One HUD serves all rows, so each opening has to read the record afresh; a card that kept its
  // page from the row before would fail.
  for (const Row& r : rows) {
    SCOPED_TRACE(r.card + std::to_string(r.page));
    GameGlobal::当前角色.已解锁武将列表 = r.unlocked;
    GameGlobal::当前角色.待解锁武将列表 = r.waiting;
    hud->显示选武将界面();
    EXPECT_EQ(page(hud, "c2"), 1);
    EXPECT_EQ(cardPage(hud, r.card), r.page);
    GObject* locked = child(hud, (std::string(r.card) + "/未解锁").c_str());
    // visibleInTree asks for the parents as well: the title shows when the card is on its locked
    // page and the selection screen is open. That is why it is hidden again once the screen
    // closes.
    EXPECT_EQ(locked->visibleInTree(), r.lockedTitle != nullptr);
    if (r.lockedTitle) {
      EXPECT_EQ(locked->text(), r.lockedTitle);
    }
    hud->隐藏选武将界面();
    EXPECT_EQ(page(hud, "c2"), 0);
    EXPECT_FALSE(locked->visibleInTree());
  }
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(HudTest, AMissingCardIsReportedAndTheOthersStillWork) {
  // Lays a small package over the shipped one, with the card of 张飞 and no other. It must be
  // written before the HUD is made, because the screen is built from it.
  writeAsset("UI/Main.json", R"({"components": {"UI_Game": {"children": [
    {"name": "张飞", "children": [{"kind": "button", "name": "选择按钮"},
      {"kind": "button", "name": "视频按钮"}, {"kind": "button", "name": "未解锁"}],
     "controllers": [{"name": "c1", "pages": [["选择按钮"], ["视频按钮"], ["未解锁"]]}]}],
    "controllers": [{"name": "c2", "pages": [[], ["张飞"]]}]}}})");
  GameGlobal::当前角色.已解锁武将列表 = {武将::张飞};
  UI_Game* hud = makeHud();
  EXPECT_EQ(hud->点将表.at(武将::张飞), child(hud, "张飞"));
  // A card that was not found keeps its place in the table as null, so at() does not throw.
  EXPECT_EQ(hud->点将表.at(武将::吕蒙), nullptr);
  engine::Log::clear();
  hud->显示选武将界面();
  // Opening the screen goes through all nine generals. Eight have no card, so there are eight
  // reports, and the log was cleared so that none from the set-up are counted.
  EXPECT_EQ(timesLogged("没有武将啊啊啊啊啊啊啊！！！！！！"), 8);
  EXPECT_EQ(page(hud, "c2"), 1);
  EXPECT_EQ(cardPage(hud, "张飞"), 0);
}

TEST_F(HudTest, TheSelectionScreenOpensOnTheRecruitmentOfTheGeneralDefeatedLastIfHeWaits) {
  struct Row {
    武将 defeated;
    bool waiting;   ///< still in 待解锁武将列表, not yet recruited
    int popup;      ///< 弹窗
    int recruited;  ///< 招募人员
    int 点将;
  };
  // Page 4 of 弹窗 is the recruitment offer, and 招募人员 picks the general on it: 4 for 关羽, 8 for 黄盖.
  // With nobody beaten, or the beaten one recruited already, all three controllers stay at 0.
  const Row rows[] = {
      {武将::NullType, false, 0, 0, 0},
      {武将::关羽, true, 4, 4, 1},
      {武将::黄盖, true, 4, 8, 1},
      {武将::赵云, false, 0, 0, 0},  // recruited already: a video would give nothing
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(engine::enumName(r.defeated));
    UI_Game* hud = makeHud();
    GameGlobal::当前角色.上一关击败武将 = r.defeated;
    GameGlobal::当前角色.待解锁武将列表.clear();
    GameGlobal::当前角色.已解锁武将列表 = {武将::张飞};
    if (r.waiting) {
      GameGlobal::当前角色.待解锁武将列表 = {r.defeated};
    } else if (r.defeated != 武将::NullType) {
      GameGlobal::当前角色.已解锁武将列表.push_back(r.defeated);
    }
    for (int opening = 0; opening < 2; ++opening) {
      // Goes through the signal and not the method, so it also proves that the HUD listens for it.
      EconomySignals::显示选武将界面.emit();
      EXPECT_EQ(page(hud, "c2"), 1);
      EXPECT_EQ(page(hud, "弹窗"), r.popup);
      EXPECT_EQ(page(hud, "招募人员"), r.recruited);
      EXPECT_EQ(page(hud, "点将"), r.点将);
      EXPECT_EQ(child(hud, "立即招募")->visibleInTree(), r.popup == 4);
      // The player closes the pop-up; it comes again with the screen.
      hud->mainView()->getController("弹窗")->setSelectedIndex(0);
      EconomySignals::隐藏选武将界面.emit();
      EXPECT_EQ(page(hud, "c2"), 0);
    }
    // The old HUD must be gone before the next row makes its own, or one signal would reach both.
    world().destroy(&hud->gameObject());
    stepFrames(1);
  }
}

TEST_F(HudTest, ChoosingAGeneralNamesTheBarracksAndFreesItsSpot) {
  for (bool withBarracks : {true, false}) {
    SCOPED_TRACE(withBarracks ? "in a barracks spot" : "with no barracks");
    UI_Game* hud = makeHud();
    GameObject* barracks = world().createObject("步兵兵营");
    auto* building = barracks->addComponent<建筑>();
    GameObject* spot = world().createObject("触发器", barracks);
    auto* box = spot->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    auto* trigger = spot->addComponent<建筑触发器>();
    // Switched off first, so that finding it on after the choice proves that the choice freed the
    // spot.
    box->setEnabled(false);
    // Without these two the HUD does not know the barracks, although one stands in the world: its
    // name must stay empty and its collider off.
    if (withBarracks) {
      当前建筑::当前兵营 = building;
      当前建筑::当前建筑触发器 = trigger;
    }
    GameGlobal::当前角色.已解锁武将列表 = {武将::张飞, 武将::关羽};
    hud->显示选武将界面();
    GObject* select = child(hud, "关羽/选择按钮");
    ASSERT_TRUE(select->visibleInTree());
    select->dispatchClick();
    EXPECT_EQ(page(hud, "c2"), 0) << "the screen closes either way";
    EXPECT_EQ(building->生成士兵名称, withBarracks ? "关羽" : "");
    EXPECT_EQ(box->enabled(), withBarracks);
    world().destroy(barracks);
    world().destroy(&hud->gameObject());
    stepFrames(1);
    // Both are static and would carry this row's barracks into the next row, which must have none.
    当前建筑::当前兵营 = {};
    当前建筑::当前建筑触发器 = {};
  }
}

TEST_F(HudTest, TheBattleButtonStartsTheBattleOnTouchDown) {
  for (bool tutorialDone : {false, true}) {
    SCOPED_TRACE(tutorialDone ? "after the tutorial" : "during the tutorial");
    // The first pass leaves a running battle and tutorial step 5 marked. Without the reset the
    // second pass would find the battle on before the button is touched, and the step set where it
    // must be unset.
    GameGlobal::resetForNewRun();
    GameGlobal::当前角色.已完成新手引导 = tutorialDone;
    UI_Game* hud = makeHud();
    GameObject* friends[] = {spawn("兵", {2, 0, 0}), spawn("兵", {3, 0, 0})};
    GameObject* enemy = spawn("敌", {30, 0, 0});
    GameGlobal::敌人列表 = {enemy};
    GameGlobal::友方列表 = {enemy};  // stale: the battle lists the friendlies anew
    stepFrames(1);

    UnitSignals::开战显示.emit();
    GObject* button = child(hud, "开战按钮");
    ASSERT_TRUE(button->visibleInTree());
    clips_.clips.clear();
    // No click follows, so the battle has to start on the press itself and not on the release.
    button->dispatchTouchDown();
    EXPECT_FALSE(button->visibleInTree()) << "hidden at once, before the units react";
    EXPECT_EQ(clips_.clips, std::vector<std::string>{"Sound/开战"});
    EXPECT_TRUE(GameGlobal::战斗中);
    ASSERT_EQ(GameGlobal::友方列表.size(), 2u);
    for (GameObject* f : friends) {
      EXPECT_NE(std::find(GameGlobal::友方列表.begin(), GameGlobal::友方列表.end(),
                          engine::Ref<GameObject>(f)),
                GameGlobal::友方列表.end());
      // The two sides react differently to the start: the friendlies go straight to the chase,
      // while the enemy is put on alert.
      EXPECT_EQ(f->getComponent<友方人工智能>()->当前状态(), 友方人工智能::人工智能状态机::追击);
    }
    EXPECT_EQ(enemy->getComponent<敌方人工智能>()->当前状态, 敌方人工智能::人工智能状态机::警戒);
    EXPECT_EQ(GameGlobal::新手引导步骤列表[5], !tutorialDone) << "step 5 only during the tutorial";

    for (GameObject* f : friends) world().destroy(f);
    world().destroy(enemy);
    world().destroy(&hud->gameObject());
    stepFrames(1);
  }
}

TEST_F(HudTest, ABattleStartedWithNoEnemyLeftEndsAtOnce) {
  struct Row {
    const char* what;
    bool enemyAlive;
    bool inBattle;
  };
  const Row rows[] = {
      {"no enemy left: over at once", false, false},
      {"a living enemy: the battle runs", true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    GameGlobal::resetForNewRun();
    UI_Game* hud = makeHud();
    GameObject* soldier = spawn("兵", {2, 0, 0});
    GameObject* enemy = spawn("敌", {30, 0, 0});
    GameGlobal::敌人列表 = {enemy};
    stepFrames(1);
    // Taken by the catapult while the button showed: dead, and no death left to report.
    if (!row.enemyAlive) 士兵::of(enemy)->生命值 = 0;

    UnitSignals::开战显示.emit();
    child(hud, "开战按钮")->dispatchTouchDown();
    EXPECT_EQ(GameGlobal::战斗中, row.inBattle);
    EXPECT_FALSE(child(hud, "开战按钮")->visibleInTree());

    world().destroy(soldier);
    world().destroy(enemy);
    world().destroy(&hud->gameObject());
    stepFrames(1);
    GameGlobal::resetForNewRun();
  }
}

TEST_F(HudTest, TheBattleButtonFollowsItsZone) {
  UI_Game* hud = makeHud();
  GObject* button = child(hud, "开战按钮");
  // Each signal is also sent twice in a row. A repeat must change nothing, so the HUD has to set
  // the state and not toggle it; the last step shows that the button can come back after a close.
  const std::pair<engine::Signal<>*, bool> steps[] = {{&UnitSignals::开战显示, true},
                                                      {&UnitSignals::开战显示, true},
                                                      {&UnitSignals::开战关闭, false},
                                                      {&UnitSignals::开战关闭, false},
                                                      {&UnitSignals::开战显示, true}};
  for (auto [signal, shown] : steps) {
    signal->emit();
    EXPECT_EQ(button->visibleInTree(), shown);
    EXPECT_EQ(page(hud, "c4"), shown ? 1 : 0);
  }
}

TEST_F(HudTest, TheTutorialBoxShowsOnlyWhileThereIsAHint) {
  // The first screen: the HUD asks the hero for the hint, and a hero without a tutorial
  // arrow gives none.
  for (bool withArrow : {false, true}) {
    SCOPED_TRACE(withArrow ? "a hero with an arrow" : "a hero without an arrow");
    GameObject* hero = spawn("主角", {0, 0, 0});
    // Made before the HUD, which asks the hero for the hint during its own set-up; an arrow added
    // later would come too late for this check.
    if (withArrow) hero->getComponent<Hero>()->新手引导箭头 = world().createObject("箭头", hero);
    UI_Game* hud = makeHud();
    EXPECT_EQ(child(hud, "新手引导")->visible(), withArrow);
    EXPECT_EQ(child(hud, "新手引导/新手引导文本")->text(), withArrow ? "前往收集令牌" : "");
    world().destroy(hero);
    world().destroy(&hud->gameObject());
    stepFrames(1);
  }

  UI_Game* hud = makeHud();
  GObject* box = child(hud, "新手引导");
  GObject* text = child(hud, "新手引导/新手引导文本");
  struct Step {
    const char* hint;
    bool tutorialDone;
    bool boxShown;
    bool textShown;
    const char* text;
  };
  // While the tutorial runs, an empty hint hides the box and empties the text inside it. The first
  // hint that comes after the tutorial hides both and leaves the old text untouched. From then on
  // they stay hidden, even in the last row, where the record says again that the tutorial is not
  // done.
  const Step steps[] = {
      {"", false, false, true, ""},
      {"建设主基地", false, true, true, "建设主基地"},
      {"", false, false, true, ""},
      {"选择武将建设兵营", false, true, true, "选择武将建设兵营"},
      {"", true, false, false, "选择武将建设兵营"},
      {"前往收集令牌", true, false, false, "选择武将建设兵营"},
      // hidden for the rest of the scene
      {"前往收集令牌", false, false, false, "选择武将建设兵营"},
  };
  EXPECT_FALSE(box->visible()) << "no hero, no hint, no box";
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.hint) + (s.tutorialDone ? " after the tutorial" : ""));
    GameGlobal::当前角色.已完成新手引导 = s.tutorialDone;
    UnitSignals::新手引导文本显示.emit(s.hint);
    // visible() is the node's own flag and not that of its parents, so the text can count as
    // visible inside a hidden box, as in the first step.
    EXPECT_EQ(box->visible(), s.boxShown);
    EXPECT_EQ(text->visible(), s.textShown);
    EXPECT_EQ(text->text(), s.text);
  }
}

TEST_F(HudTest, StoppingTheReturnRemovesOnlyAMarkerThatIsThere) {
  UI_Game* hud = makeHud();
  UnitSignals::停止回城.emit();  // no marker: nothing happens
  // A Ref turns false when its object is destroyed, so it can be asked after the frame whether
  // each object still exists; a plain pointer could not.
  engine::Ref<GameObject> marker = world().createObject("回城");
  engine::Ref<GameObject> other = world().createObject("别的");
  hud->回城节点 = marker;
  UnitSignals::停止回城.emit();
  // The removal takes effect with the frame, so the marker is checked after it.
  stepFrames(1);
  EXPECT_FALSE(marker);
  EXPECT_TRUE(other);
  UnitSignals::停止回城.emit();  // the marker went: nothing happens again
  stepFrames(1);
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(HudTest, TheEconomysSoundsPlayTheMatchingClip) {
  makeHud();
  const std::pair<界面音效, const char*> rows[] = {{界面音效::拾取交付货币, "Sound/拾取"},
                                                   {界面音效::建筑建造升级, "Sound/建造"},
                                                   {界面音效::主基地升级, "Sound/主基地升级"}};
  for (auto [sound, clip] : rows) {
    // Cleared for each sound, so the comparison demands exactly one clip and the right one.
    clips_.clips.clear();
    EconomySignals::播放音效.emit(sound);
    EXPECT_EQ(clips_.clips, std::vector<std::string>{clip});
  }
}

TEST_F(HudTest, AFloatingMessageRisesAndFades) {
  UI_Game* hud = makeHud();
  GObject* text = child(hud, "文字动效文本");
  EXPECT_FALSE(text->visible());
  hud->飘字提示("战马冷却中");
  EXPECT_EQ(text->text(), "战马冷却中");
  auto* rise = hud->mainView()->getTransition("文字动效");
  ASSERT_TRUE(rise->playing());
  // 20 frames are a third of a second, in the middle of the movement; the 120 that follow add two
  // seconds, by which time it must have ended.
  stepFrames(20);
  EXPECT_TRUE(text->visible());
  // y grows downward, so a negative offset lies above the resting place.
  EXPECT_LT(text->offset().y, 0.0f) << "it rises";
  stepFrames(120);
  EXPECT_FALSE(rise->playing());
  EXPECT_FALSE(text->visible()) << "and is gone at the end";
}

namespace {
// Puts the HUD into the world of the building tests, where a hero can walk into a spot and pay. No
// clip device is installed, as sounds play no part here.
class HudAtTheBase : public BuildingTest {
 protected:
  void SetUp() override {
    BuildingTest::SetUp();
    clearUi();
  }
  void TearDown() override {
    clearUi();
    BuildingTest::TearDown();
  }
};
}  // namespace

TEST_F(HudAtTheBase, AGeneralChosenInTheSpotStartsItsPaymentAtOnce) {
  // The asset's name holds the general chosen below and level 1, which the barracks reaches at the
  // end.
  writeAsset("Prefab/建筑_关羽1.json", R"({"name":"关羽兵营"})");
  GameObject* barracks =
      建造({.名称 = "步兵兵营", .类型 = "步兵兵营", .等级 = {{.金币 = 3}}, .生成士兵名称 = ""});
  士兵& hero = 主角(10);
  UI_Game* hud = addHud(world());
  GameGlobal::当前角色.已解锁武将列表 = {武将::张飞, 武将::关羽};
  stepFrames(1);

  // Walking in opens the selection screen and does not start the payment.
  走进(barracks, 0);
  ASSERT_EQ(hud->mainView()->getController("c2")->selectedIndex(), 1);
  等待(0.5);
  EXPECT_EQ(hero.金币, 10) << "nothing is taken while the general is asked for";
  hud->mainView()->findChildByPath("关羽/选择按钮")->dispatchClick();
  EXPECT_EQ(hud->mainView()->getController("c2")->selectedIndex(), 0);
  EXPECT_EQ(建筑of(barracks).生成士兵名称, "关羽");
  // The hero has not moved since he walked in, so the choice alone must set the payment going. The
  // price of 3 leaves 10 - 3 = 7, and the barracks rises to level 1.
  等待(1);
  EXPECT_EQ(hero.金币, 7);
  EXPECT_EQ(建筑of(barracks).当前等级, 1);
}
