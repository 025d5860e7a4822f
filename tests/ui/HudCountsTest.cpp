// The stand-in HUD and the shipped UI packages: every name the game addresses is there,
// the hero's carried gold and food show on the screen, and the tutorial box shows only
// while it has a hint to give.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"
#include "tests/platform/ui/UiFixture.h"
#include "ui/HudCounts.h"
#include "units/Hero.h"
#include "units/UnitSignals.h"
#include "units/士兵.h"

using namespace engine::ui;

namespace {
// Adds nothing to UiTest; it only gives these tests a suite name of their own.
class Hud : public UiTest {};
}  // namespace

// Builds each component from its package and looks up the listed names on it. A name missing from
// a package is reported here by its path, before code that relies on it runs into a null.
TEST_F(Hud, ShippedPackagesReadCleanlyAndHoldEveryNameTheGameUses) {
  struct Case {
    const char* package;
    const char* component;
    std::vector<const char*> children;
    std::vector<const char*> controllers;
  };
  // Children are paths from the component's root, so "张飞/未解锁" needs the outer node and the one
  // inside it. An empty list means that the row checks only the other kind of name.
  const Case cases[] = {
      {"Main",
       "UI_Game",
       {"金票数量文本",
        "银票数量文本",
        "开战按钮",
        "新手引导",
        "新手引导/新手引导文本",
        "文字动效文本",
        "投石车商务/可用标识",
        "投石车商务/投石车时间文本",
        "空投商务/可用标识",
        "空投商务/空投时间文本",
        "坐骑商务/坐骑时间文本",
        "坐骑商务/次数文本",
        "坐骑商务/n123",
        "提速商务",
        "武装商务",
        "更多游戏",
        "更多游戏背景",
        "正常领取",
        "高级领取",
        "关闭1",
        "关闭2",
        "立即招募",
        "神速领取",
        "武装领取",
        "视频提速",
        "视频上马",
        "视频投石车",
        "视频武装",
        "张飞/未解锁",
        "关羽/视频按钮",
        "吕蒙/选择按钮"},
       {"c2", "c4", "弹窗", "招募人员", "点将", "轮播"}},
      {"Bar", "血条", {"bar"}, {}},
      {"Bar", "资源进度条", {"bar", "资源数量"}, {}},
      {"Bar", "解锁需求", {}, {"c1"}},
      {"Bar", "地块限制", {"当前文本", "上限文本"}, {}},
      {"Bar", "资源建筑界面", {"食物当前文本", "食物上限文本", "人口当前文本", "人口上限文本"}, {}},
  };
  for (const Case& c : cases) {
    auto root = UIPackage::createObject(c.package, c.component);
    ASSERT_NE(root, nullptr) << c.component;
    for (const char* path : c.children) EXPECT_NE(root->getChildByPath(path), nullptr) << path;
    for (const char* name : c.controllers) EXPECT_NE(root->getController(name), nullptr) << name;
  }
  // Checked after the lookups, so an error reported while reading or building fails the test even
  // when the names were all found.
  EXPECT_EQ(errorCount(), 0);
  EXPECT_NE(UIPackage::createObject("Bar", "血条")->asProgressBar(), nullptr)
      << "a health bar's root is the bar itself";
  auto hud = UIPackage::createObject("Main", "UI_Game");
  EXPECT_FALSE(hud->getChild("开战按钮")->visible()) << "the battle button waits for its zone";
  // The button's visibility hangs on controller c4: hidden on the starting page, shown on page 1
  // with no frame in between.
  hud->getController("c4")->setSelectedIndex(1);
  EXPECT_TRUE(hud->getChild("开战按钮")->visible());
}

TEST_F(Hud, ShowsTheHerosGoldAndFoodAndTakesTheSoundEffectSource) {
  engine::GameObject* hero = world().createObject("主角");
  hero->tag = "Player";
  auto* unit = hero->addComponent<士兵>();
  // Two different amounts, so that gold and food shown in each other's place would fail.
  unit->金币 = 12;
  unit->食物 = 30;
  auto* counts = world().createObject("HUD")->addComponent<HudCounts>();
  stepFrames(2);
  ASSERT_NE(counts->view(), nullptr);
  EXPECT_EQ(counts->view()->parent(), &GRoot::inst());
  EXPECT_EQ(counts->view()->getChild("金票数量文本")->text(), "12");
  EXPECT_EQ(counts->view()->getChild("银票数量文本")->text(), "30");
  ASSERT_TRUE(GameGlobal::_AudioSource);
  EXPECT_EQ(&GameGlobal::_AudioSource->gameObject(), &counts->gameObject());
  // The texts must follow the hero after the first display too, within one frame, and nothing left
  // reads "0", not an empty text.
  unit->金币 = 0;
  stepFrames(1);
  EXPECT_EQ(counts->view()->getChild("金票数量文本")->text(), "0");
  // The view hangs under the global GRoot and not under the HUD's object, so the HUD has to take
  // it down itself when it goes.
  world().destroy(&counts->gameObject());
  stepFrames(1);
  EXPECT_EQ(GRoot::inst().numChildren(), 0u);
}

TEST_F(Hud, TheTutorialBoxShowsOnlyWhileThereIsAHint) {
  // The first screen: the HUD asks the hero for the hint, and a hero without a tutorial
  // arrow gives none.
  writeAsset("Prefab/测试/块.json", R"({"name":"块"})");
  for (bool withArrow : {false, true}) {
    SCOPED_TRACE(withArrow ? "a hero with an arrow" : "a hero without an arrow");
    engine::GameObject* hero = world().createObject("主角");
    hero->tag = "Player";
    hero->addComponent<士兵>();
    auto* controller = hero->addComponent<Hero>();
    // One object serves as both backpacks and one block prefab as both templates; this test looks
    // only at the hint.
    controller->金币背包 = controller->食物背包 = world().createObject("背包", hero);
    controller->金币背包模板 = controller->食物背包模板 = {"Prefab/测试/块"};
    if (withArrow) controller->新手引导箭头 = world().createObject("箭头", hero);
    auto* counts = world().createObject("HUD")->addComponent<HudCounts>();
    stepFrames(1);
    ASSERT_NE(counts->view(), nullptr);
    EXPECT_EQ(counts->view()->getChild("新手引导")->visible(), withArrow);
    EXPECT_EQ(counts->view()->getChildByPath("新手引导/新手引导文本")->text(),
              withArrow ? "前往收集令牌" : "");
    // Hero and HUD both go before the next pass, which must find only its own. The listener count
    // after the loop relies on this as well.
    world().destroy(hero);
    world().destroy(&counts->gameObject());
    stepFrames(1);
  }
  // The signal is static and outlives every HUD, so a listener left behind would be called for a
  // destroyed component.
  EXPECT_EQ(UnitSignals::新手引导文本显示.listenerCount(), 0u)
      << "the HUDs that went stopped listening";

  auto* counts = world().createObject("HUD")->addComponent<HudCounts>();
  stepFrames(1);
  GObject* box = counts->view()->getChild("新手引导");
  GObject* text = counts->view()->getChildByPath("新手引导/新手引导文本");
  struct Step {
    const char* hint;
    bool tutorialDone;
    bool boxShown;
    const char* shownText;
  };
  // The rows run in order on one HUD, and each starts from what the last one left. With the
  // tutorial unfinished an empty hint hides the box and clears the text; once it is done the box
  // hides but the old text stays, and the next hint changes neither.
  const Step steps[] = {
      {"", false, false, ""},
      {"建设主基地", false, true, "建设主基地"},
      {"", false, false, ""},
      {"选择武将建设兵营", false, true, "选择武将建设兵营"},
      {"", true, false, "选择武将建设兵营"},
      {"前往收集令牌", true, false, "选择武将建设兵营"},
      {"前往收集令牌", false, false, "选择武将建设兵营"},  // hidden for the rest of the scene
  };
  EXPECT_FALSE(box->visible()) << "no hero, no hint, no box";
  for (const Step& s : steps) {
    SCOPED_TRACE(std::string(s.hint) + (s.tutorialDone ? " after the tutorial" : ""));
    // Set before the emit, because the HUD's response is checked straight after it, with no frame
    // run. The last row leaves the global flag false again.
    GameGlobal::当前角色.已完成新手引导 = s.tutorialDone;
    UnitSignals::新手引导文本显示.emit(s.hint);
    EXPECT_EQ(box->visible(), s.boxShown);
    EXPECT_EQ(text->text(), s.shownText);
  }
}
