// Demolition: the spot that must be stepped off once before it opens the dialog, the
// dialog's page and buttons, the refund of the gold paid as one pickup with a fresh one
// kept for the next time, and the spot without pickups to drop.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/当前建筑.h"
#include "economy/拆除建筑界面.h"
#include "economy/拆除触发器.h"
#include "economy/金钱.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "tests/economy/BuildingFixture.h"

using engine::GameObject;

namespace {
class Demolition : public BuildingTest {
 protected:
  void SetUp() override {
    BuildingTest::SetUp();
    engine::ui::GRoot::inst().reset();
  }

  /// A building with its demolition spot (hidden, as the scene keeps it) and its inactive
  /// refund pickup beside it, not under the spot.
  GameObject* 带拆除点(建筑设定 s) {
    GameObject* b = 建造(s);
    GameObject* spot = world().createObject("拆除点", b);
    spot->setActive(false);
    spot->setPosition(glm::vec3(s.x, 0, 6));
    auto* box = spot->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(2);
    auto* trigger = spot->addComponent<拆除触发器>();
    trigger->_建筑 = &建筑of(b);
    GameObject* refund = engine::SceneLoader::instantiate("Prefab/野外/金钱", b);
    refund->setPosition(glm::vec3(s.x, 0, 9));
    refund->setActive(false);
    trigger->_金钱 = refund->getComponent<金钱>();
    建筑of(b).拆除控制 = trigger;
    return b;
  }
  static 拆除触发器& 拆除点(GameObject* b) {
    return *b->find("拆除点")->getComponent<拆除触发器>();
  }
  void 站上(GameObject* b) {
    hero_->setPosition(b->find("拆除点")->position());
    stepFrames(1);
  }
  /// A top-level building whose spot is shown and armed, and the hero on it: the dialog open.
  GameObject* 打开对话框(float x, const std::string& name = "测") {
    GameObject* b = 带拆除点({.类型 = "骑兵兵营",
                              .等级 = {{10}, {20}, {30}},
                              .生成士兵名称 = name,
                              .当前等级 = 3,
                              .x = x});
    b->find("拆除点")->setActive(true);
    站上(b);
    离开();
    站上(b);
    stepFrames(1);  // the dialog's first frame
    return b;
  }
  static engine::ui::GObject* 按钮(const std::string& name) {
    return 拆除建筑界面::Ptr->mainView()->getChild(name);
  }
};
}  // namespace

TEST_F(Demolition, PaidBuildingRefundsItsGoldAsOnePickupAfterTheSpotIsSteppedOffOnce) {
  GameObject* b = 带拆除点({.类型 = "骑兵兵营", .等级 = {{10}, {20}, {30}}});
  士兵& hero = 主角(50);
  for (int level = 0; level < 3; ++level) {
    if (level == 2) hero.金币 = 50;
    走进(b, level);
    等待(3.5);
    离开();
  }
  ASSERT_EQ(建筑of(b).当前等级, 3);
  ASSERT_TRUE(显示中(*b->find("拆除点"))) << "shown at the top level";

  站上(b);
  EXPECT_FALSE(拆除建筑界面::Ptr) << "a spot just shown is not armed";
  离开();
  站上(b);
  ASSERT_TRUE(拆除建筑界面::Ptr);
  EXPECT_EQ(当前建筑::当前兵营.get(), &建筑of(b));
  stepFrames(1);

  金钱* refund = 拆除点(b)._金钱.get();
  按钮("确认按钮")->dispatchClick();
  stepFrames(1);
  EXPECT_FALSE(拆除建筑界面::Ptr) << "confirming closes the dialog";
  EXPECT_EQ(建筑of(b).当前等级, 0);
  EXPECT_FALSE(显示中(*b->find("拆除点")));
  ASSERT_TRUE(refund->gameObject().activeInHierarchy());
  EXPECT_EQ(refund->数值, 60) << "one pickup of all the gold paid";

  // A fresh, empty pickup waits where the refund lay, for the next demolition.
  金钱* next = 拆除点(b)._金钱.get();
  ASSERT_NE(next, nullptr);
  ASSERT_NE(next, refund);
  EXPECT_EQ(next->gameObject().name, "金钱");
  EXPECT_FALSE(next->gameObject().activeSelf());
  EXPECT_EQ(next->数值, 0);
  EXPECT_EQ(next->gameObject().parent(), refund->gameObject().parent());
  EXPECT_EQ(next->gameObject().position(), refund->gameObject().position());

  // Demolished again with nothing paid since: a second pickup, of 0, and the first keeps
  // its 60.
  建筑of(b).拆除();
  EXPECT_TRUE(next->gameObject().activeSelf());
  EXPECT_EQ(next->数值, 0);
  EXPECT_EQ(refund->数值, 60);
  EXPECT_NE(拆除点(b)._金钱.get(), next);
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(Demolition, DialogButtonsAndWalkingOff) {
  struct Case {
    const char* what;
    const char* button;  // null: the hero walks off instead
    bool record = true;  // 当前建筑::当前兵营 stays set until the click
    int levelAfter;
  };
  const Case cases[] = {
      {"confirm demolishes", "确认按钮", true, 0},
      {"cancel only closes", "取消按钮", true, 3},
      {"close only closes", "关闭按钮", true, 3},
      {"confirm with no building recorded only closes", "确认按钮", false, 3},
      {"walking off closes and changes nothing", nullptr, true, 3},
  };
  主角();
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject* b = 打开对话框(x += 20);
    ASSERT_TRUE(拆除建筑界面::Ptr);
    if (!c.record) 当前建筑::当前兵营.reset();
    if (c.button) {
      按钮(c.button)->dispatchClick();
    } else {
      离开();
      EXPECT_FALSE(当前建筑::当前兵营);
      EXPECT_TRUE(拆除点(b).可用()) << "stepping off arms the spot";
    }
    stepFrames(1);
    EXPECT_FALSE(拆除建筑界面::Ptr);
    EXPECT_EQ(建筑of(b).当前等级, c.levelAfter);
    离开();
  }
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(Demolition, DialogPageFollowsTheKindOfSoldierTheBuildingMakes) {
  struct Case {
    const char* name;
    int page;
  };
  // The shipped dialog's own page, for every other building, is the last one.
  constexpr int OTHER = 5;
  const Case cases[] = {
      {"步兵", 0},   {"巫师", 1},     {"弓兵", 2},     {"骑兵", 3},
      {"投石车", 4}, {"关羽", OTHER}, {"仓库", OTHER},
  };
  主角();
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    打开对话框(x += 20, c.name);
    ASSERT_TRUE(拆除建筑界面::Ptr);
    EXPECT_EQ(拆除建筑界面::Ptr->页面()->selectedIndex(), c.page);
    离开();
  }
}

TEST_F(Demolition, RefundWithoutAPickupToDropIsReportedAndTheBuildingStillComesDown) {
  struct Case {
    const char* what;
    bool pickup;
    const char* template_;
    int refunds;  // refunds dropped over two demolitions
    const char* error;
  };
  const Case cases[] = {
      {"no pickup set", false, "Prefab/野外/金钱", 0, "没有退还"},
      {"the next pickup cannot be made", true, "Prefab/测试/没有", 1, "下次拆除没有退款"},
  };
  float x = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::Log::clear();
    GameObject* b = 带拆除点({.类型 = "骑兵兵营", .等级 = {{10}}, .当前等级 = 1, .x = x += 20});
    拆除触发器& spot = 拆除点(b);
    金钱* first = spot._金钱.get();
    if (!c.pickup) spot._金钱 = nullptr;
    spot.金钱模板 = {c.template_};
    for (int i = 0; i < 2; ++i) {
      建筑of(b).金币总消耗 = 10;
      建筑of(b).拆除();
      EXPECT_EQ(建筑of(b).当前等级, 0);
    }
    EXPECT_EQ(first->gameObject().activeSelf(), c.refunds > 0);
    EXPECT_TRUE(logged(c.error, engine::LogLevel::Error));
  }
}
