// The shipped unit templates: every soldier, general, enemy and the hero builds a whole
// unit (body, mind, avoidance, a solid body collider, a model whose animator has every
// state with the hit, effect and death events on its clips, the relay beside it), and
// the pickups and effects carry what the units rely on. Each unit's swings come far enough
// apart for the hit of its attack clip to land.
#include <gtest/gtest.h>

#include <algorithm>

#include "economy/金钱.h"
#include "economy/食物.h"
#include "input/TimeObj1.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "tests/support/TestWorld.h"
#include "units/Hero.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/攻击触发传导.h"
#include "units/敌方人工智能.h"

using engine::GameObject;

namespace {
std::vector<std::string> soldierTemplates() {
  std::vector<std::string> out;
  for (const char* kind : {"步兵", "骑兵", "神庙兵", "巫师", "张飞", "典韦", "徐晃", "张辽", "关羽",
                           "赵云", "吕蒙", "周瑜", "黄盖"}) {
    for (int level = 1; level <= 3; ++level) out.push_back(kind + std::to_string(level));
  }
  out.push_back("敌兵1");
  out.push_back("敌兵2");
  out.push_back("主角");
  return out;
}

bool hasEvent(const engine::AnimState& s, const char* name) {
  return std::any_of(s.events.begin(), s.events.end(),
                     [&](const engine::AnimEvent& e) { return e.name == name; });
}

class UnitTemplate : public TestWorld, public ::testing::WithParamInterface<std::string> {};
}  // namespace

TEST_P(UnitTemplate, BuildsAWholeUnit) {
  const std::string name = GetParam();
  SCOPED_TRACE("Prefab/" + name);
  GameObject* o = engine::SceneLoader::instantiate("Prefab/" + name);
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(errorCount(), 0) << engine::Log::lines().back().text;
  auto* body = o->getComponent<士兵>();
  ASSERT_NE(body, nullptr);
  bool hero = name == "主角", enemy = name.rfind("敌兵", 0) == 0;
  EXPECT_EQ(body->_士兵类型, enemy ? 士兵类型::敌人 : 士兵类型::友方);
  bool mind = hero    ? o->getComponent<Hero>() != nullptr
              : enemy ? o->getComponent<敌方人工智能>() != nullptr
                      : o->getComponent<友方人工智能>() != nullptr;
  EXPECT_TRUE(mind) << "its controller";
  EXPECT_NE(body->agent.get(), nullptr);
  EXPECT_NE(o->getComponent<engine::NavController>(), nullptr);
  auto* collider = o->getComponent<engine::Collider>();
  ASSERT_NE(collider, nullptr);
  EXPECT_FALSE(collider->isTrigger);
  EXPECT_NE(body->heroBloodBar.get(), nullptr);

  engine::Animator* model = body->curAnimator.get();
  ASSERT_NE(model, nullptr);
  EXPECT_NE(model->gameObject().getComponent<攻击触发传导>(), nullptr);
  std::vector<std::string> states{"跑步", "待机", "武装待机", "骑马", "攻击", "死亡"};
  if (hero) states.insert(states.end(), {"武装攻击", "骑马攻击", "武装骑马攻击"});
  for (const std::string& s : states) {
    SCOPED_TRACE(s);
    const engine::AnimState* state = model->findState(s);
    ASSERT_NE(state, nullptr);
    if (s.find("攻击") != std::string::npos) {
      EXPECT_TRUE(hasEvent(*state, "攻击触发"));
      EXPECT_TRUE(hasEvent(*state, "创建攻击特效"));
      EXPECT_FALSE(state->loop);
      // Every swing restarts the clip: one due before its hit would never land a blow.
      for (const engine::AnimEvent& e : state->events) {
        if (e.name != "攻击触发") continue;
        EXPECT_GT(body->攻击间隔 * model->speed, e.time) << "the swing's hit comes first";
      }
    }
    if (s == "死亡") {
      EXPECT_TRUE(hasEvent(*state, "死亡处理"));
    }
  }
  if (hero) {
    ASSERT_EQ(body->马列表.size(), 2u);
    for (auto& horse : body->马列表) {
      ASSERT_TRUE(horse);
      EXPECT_NE(horse->getComponent<engine::Animator>(), nullptr);
    }
    EXPECT_NE(body->horseBloodBar.get(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, UnitTemplate, ::testing::ValuesIn(soldierTemplates()),
                         [](const ::testing::TestParamInfo<std::string>& p) {
                           return "T" + std::to_string(p.index);
                         });

using ShippedAssets = TestWorld;

TEST_F(ShippedAssets, PickupsAndEffectsCarryWhatTheUnitsRelyOn) {
  GameObject* gold = engine::SceneLoader::instantiate("Prefab/野外/金钱");
  GameObject* food = engine::SceneLoader::instantiate("Prefab/野外/食物");
  ASSERT_TRUE(gold && food);
  EXPECT_EQ(gold->getComponent<金钱>()->数值, 1);
  EXPECT_EQ(food->getComponent<食物>()->数值, 1);
  for (const char* effect : {"Prefab/Effect/攻击特效", "Prefab/Effect/敌方攻击特效"}) {
    GameObject* e = engine::SceneLoader::instantiate(effect);
    ASSERT_NE(e, nullptr) << effect;
    EXPECT_NE(e->getComponent<TimeObj1>(), nullptr) << effect << " must remove itself";
  }
  EXPECT_EQ(errorCount(), 0);
}
