// The small zones of the battle map: the battle line offering the battle button, the home
// base's riding flags, and the return-to-town countdown.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Time.h"
#include "tests/units/UnitFixture.h"
#include "units/UnitSignals.h"
#include "units/回城.h"
#include "units/基地区域.h"
#include "units/开战点触发.h"
#include "units/造兵来源.h"

using engine::GameObject;

namespace {
// A production whose living soldiers the test sets.
class 假兵营 : public 造兵来源 {
  ENGINE_COMPONENT(假兵营)
 public:
  // Set directly by the test; 士兵减少 does nothing, so no event changes the count behind its back.
  int alive = 0;
  void 士兵减少() override {}
  [[nodiscard]] std::string 生成士兵名称() const override { return "步兵"; }
  [[nodiscard]] int 存在士兵数() const override { return alive; }
};
}  // namespace
ENGINE_REGISTER(假兵营, 造兵来源) {}

namespace {
// The zone's box is 4 units wide, so 30 units off is well outside it.
const glm::vec3 ZONE{0, 0, 0};
const glm::vec3 AWAY{30, 0, 0};

class BattleZones : public UnitTest {
 protected:
  // The hero starts outside and one frame passes before a zone exists, so the first walk to ZONE
  // is a real entry.
  void SetUp() override {
    UnitTest::SetUp();
    heroObject = spawn("主角", AWAY);
    heroObject->addComponent<engine::SphereCollider>();
    stepFrames(1);
  }
  // Puts a trigger box around ZONE and then adds the component under test, so the box is set up by
  // the time the component arrives.
  template <class Z>
  Z* zone() {
    GameObject* o = world().createObject("区域");
    o->setPosition(ZONE);
    auto* box = o->addComponent<engine::BoxCollider>();
    box->isTrigger = true;
    box->size = glm::vec3(4);
    return o->addComponent<Z>();
  }
  // Moves in one jump and gives the world one frame to notice. Walking to the spot where the unit
  // already stands therefore tests staying, not entering.
  void walk(GameObject* who, glm::vec3 to) {
    who->setPosition(to);
    stepFrames(1);
  }

  GameObject* heroObject = nullptr;
};
}  // namespace

TEST_F(BattleZones, TheBattleButtonIsOfferedOnlyOnEntryWithALivingSoldier) {
  zone<开战点触发>();
  auto* barracks = world().createObject("兵营")->addComponent<假兵营>();
  auto* hidden = world().createObject("别的兵营")->addComponent<假兵营>();
  // Three living soldiers in an inactive barracks: the first step still expects no button, so only
  // active barracks may count.
  hidden->alive = 3;
  hidden->gameObject().setActive(false);
  GameObject* stranger = spawn("兵", AWAY);
  int shows = 0, hides = 0;
  auto s = UnitSignals::开战显示.connect([&] { ++shows; });
  auto h = UnitSignals::开战关闭.connect([&] { ++hides; });

  // The two counts are running totals since the start of the test, not changes per step.
  struct Step {
    const char* what;
    int alive;
    GameObject* who;
    glm::vec3 to;
    int shows, hides;
  };
  // The steps build on each other. Each exit of the hero adds a hide, even when no button was
  // shown, as in the second step. A show needs an entry with a soldier alive at that moment: the
  // hero goes back in with 0, the count rises to 2 while he stands there, and shows stays 1 until
  // he leaves and enters again.
  const Step steps[] = {
      {"no living soldier: nothing", 0, heroObject, ZONE, 0, 0},
      {"leaving takes the button away", 0, heroObject, AWAY, 0, 1},
      {"a soldier: the button", 1, heroObject, ZONE, 1, 1},
      {"standing on offers it once", 1, heroObject, ZONE, 1, 1},
      {"out again", 1, heroObject, AWAY, 1, 2},
      {"others are ignored", 1, stranger, ZONE, 1, 2},
      {"back in", 0, heroObject, ZONE, 1, 2},
      {"a soldier made while inside does not offer it", 2, heroObject, ZONE, 1, 2},
      {"out", 2, heroObject, AWAY, 1, 3},
      {"and in", 2, heroObject, ZONE, 2, 3},
  };
  for (const Step& st : steps) {
    SCOPED_TRACE(st.what);
    // Set before the walk, because the zone looks at the count during the frame of entry.
    barracks->alive = st.alive;
    walk(st.who, st.to);
    EXPECT_EQ(shows, st.shows);
    EXPECT_EQ(hides, st.hides);
  }
}

TEST_F(BattleZones, TheBaseTakesTheHeroOffHisHorseAndLeavingPutsHimBackOnOne) {
  zone<基地区域>();
  struct Step {
    bool horseMade;
    glm::vec3 to;
    bool inBase, riding;
  };
  // Entering clears the riding flag whether or not a horse was made; leaving sets it only if one
  // was, so the last row ends on foot.
  const Step steps[] = {
      {true, ZONE, true, false},
      {true, AWAY, false, true},
      {false, ZONE, true, false},
      {false, AWAY, false, false},
  };
  int refreshes = 0;
  for (const Step& st : steps) {
    SCOPED_TRACE(st.to.x);
    // Both result flags start as the opposite of what is expected, so a step passes only if the
    // zone writes them itself.
    GameGlobal::已生成马 = st.horseMade;
    GameGlobal::骑马 = !st.riding;
    GameGlobal::基地区域 = !st.inBase;
    // Cleared so that the count below covers this step alone.
    engine::Log::clear();
    walk(heroObject, st.to);
    EXPECT_EQ(GameGlobal::基地区域, st.inBase);
    EXPECT_EQ(GameGlobal::骑马, st.riding);
    refreshes += logged("刷新装备");
  }
  EXPECT_EQ(refreshes, 4) << "the equipment is redrawn on every entry and exit";
}

TEST_F(BattleZones, TheHeroHealsWhileHeStandsInHisBaseOnly) {
  zone<基地区域>()->每秒回血 = 10;
  auto& body = unit(heroObject);
  body.最大生命值 = 150;
  body.生命值 = 58;
  walk(heroObject, AWAY);
  stepFrames(60);
  EXPECT_FLOAT_EQ(body.生命值, 58) << "outside the base nothing comes back";
  walk(heroObject, ZONE);
  // 120 frames are two seconds, so 58 + 2 * 10 = 78. The tolerance of 0.5 is three frames of
  // healing, room for the frame of entry.
  stepFrames(120);
  EXPECT_NEAR(body.生命值, 78, 0.5) << "ten a second inside";
  // Ten more seconds could give 100, but only about 72 are missing, so this reaches the cap.
  stepFrames(60 * 10);
  EXPECT_FLOAT_EQ(body.生命值, 150) << "never above the maximum";
  walk(heroObject, AWAY);
  body.生命值 = 40;
  stepFrames(60);
  EXPECT_FLOAT_EQ(body.生命值, 40) << "stepping out ends the healing";
  walk(heroObject, ZONE);
  // Set once he is already inside, where a second of healing would otherwise lift him to 10.
  body.生命值 = 0;
  stepFrames(60);
  EXPECT_FLOAT_EQ(body.生命值, 0) << "a fallen hero waits for his own revival";
}

TEST_F(BattleZones, TheReturnCountdownFiresEveryPeriodWhereverTheHeroWent) {
  GameObject* o = world().createObject("回城");
  auto* countdown = o->addComponent<回城>();
  countdown->回城秒数 = 5;
  auto& body = unit(heroObject);
  body.初始位置 = glm::vec3(1, 0, 2);
  std::vector<double> fired;
  auto c = UnitSignals::停止回城.connect([&] { fired.push_back(engine::Time::time()); });

  double start = engine::Time::time();
  // Each second the hero is moved and armed anew, so his being home and unarmed can only be the
  // work of a countdown that fired in that second. Sixteen seconds with a period of 5 fire at 5,
  // 10 and 15.
  for (int second = 1; second <= 16; ++second) {
    heroObject->setPosition({static_cast<float>(second), 0, 9});
    body.武装触发(true);
    stepFrames(8, 0.125);  // a step that adds up to whole seconds exactly
    bool justFired = second % 5 == 0;
    SCOPED_TRACE(second);
    // The walk keeps z at 9 while the home point has z 2, so the two never match by chance, not
    // even at second 1, where x is 1 in both.
    EXPECT_EQ(heroObject->position() == body.初始位置, justFired);
    EXPECT_EQ(body.armsState, !justFired);
  }
  // Asserted before the loop, which checks only the entries it finds. Times are taken relative to
  // start because the clock already ran during set-up.
  ASSERT_EQ(fired.size(), 3u);
  for (std::size_t i = 0; i < fired.size(); ++i)
    EXPECT_NEAR(fired[i] - start, 5.0 * static_cast<double>(i + 1), 1e-9);
}
