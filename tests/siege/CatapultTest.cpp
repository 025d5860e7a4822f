// The player's catapult from arming to landing, with the touches going through the pointer
// router the way a finger's do: the aim marker follows the finger, the release throws one
// shot that lands 3 s later and hurts the listed enemies within 10 units on the ground, and
// the picture switches from the aim camera to the follow camera and back.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "platform/assets/SceneLoader.h"
#include "platform/input/CameraRay.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "siege/AimArea.h"
#include "siege/SiegeSignals.h"
#include "siege/投石车.h"
#include "siege/投石车炮弹.h"
#include "tests/units/UnitFixture.h"

using engine::GameObject;
using engine::PointerPhase;

namespace {
constexpr glm::vec2 SCREEN{750, 1624};
constexpr glm::vec2 CENTRE = SCREEN * 0.5f;
constexpr float HEALTH = 1000;

class Catapult : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    GameObject* initObject = world().createObject("GameInit");
    init_ = initObject->addComponent<GameInit>();
    catapult_ = engine::SceneLoader::instantiate("Prefab/投石车/投石车");
    catapult_->setPosition({10, 0, 23});
    area_ = engine::SceneLoader::instantiate("Prefab/投石车/瞄准区");
    area_->setPosition({0, 0, 40});
    main_ = camera("主相机", {0, 30, 0}, {52, 0, 0}, 0);
    // Straight above the camp, so that the middle of the screen is the camp's middle. Over
    // the follow camera, which may still be on from the last throw when the next is armed.
    aim_ = camera("瞄准相机", {0, 46, 40}, {90, 0, 0}, 30);
    follow_ = camera("跟随相机", {0, 0, 0}, {0, 0, 0}, 20);
    init_->投石车 = catapult_;
    init_->aimArea = area_;
    init_->aimCamera = aim_;
    init_->followCamera = follow_;
    router_.setScreen(SCREEN);
    stepFrames(1);
  }

  engine::Camera* camera(const char* name, glm::vec3 at, glm::vec3 turn, int depth) {
    GameObject* o = world().createObject(name);
    o->setPosition(at);
    o->setLocalRotation(glm::quat(glm::radians(turn)));
    auto* c = o->addComponent<engine::Camera>();
    c->depth = depth;
    return c;
  }

  /// What the HUD's catapult offer does once granted.
  void arm() {
    GameGlobal::投石车已启动 = true;
    aim_->gameObject().setActive(true);
    area_->setActive(true);
  }

  /// An enemy with health to spare; it joins the enemy list on its first frame.
  GameObject* enemy(glm::vec3 at) {
    GameObject* e = spawn("敌", at);
    unit(e).最大生命值 = HEALTH;
    return e;
  }

  void touch(PointerPhase phase, glm::vec2 at) { router_.handle({1, phase, at}); }
  [[nodiscard]] GameObject* marker() const { return area_->find("准星"); }
  [[nodiscard]] GameObject* shot() const {
    auto* s = catapult_->getComponentInChildren<投石车炮弹>();
    return s ? &s->gameObject() : nullptr;
  }

  GameInit* init_ = nullptr;
  GameObject* catapult_ = nullptr;
  GameObject* area_ = nullptr;
  engine::Camera* main_ = nullptr;
  engine::Camera* aim_ = nullptr;
  engine::Camera* follow_ = nullptr;
  engine::PointerRouter router_;
};
}  // namespace

TEST_F(Catapult, ADragAndReleaseOnTheAimAreaThrowsAShotThatLandsThreeSecondsLater) {
  GameObject* middle = enemy({0, 0, 40});
  GameObject* near = enemy({9, 0, 40});
  GameObject* beyond = enemy({0, 0, 51});
  GameObject* unlisted = enemy({1, 0, 40});
  stepFrames(2);
  std::erase_if(GameGlobal::敌人列表, [&](const auto& e) { return e.get() == unlisted; });
  ASSERT_EQ(engine::Camera::main(), main_) << "the aim objects are off until armed";

  arm();
  stepFrames(1);
  EXPECT_EQ(engine::Camera::main(), aim_);
  touch(PointerPhase::DOWN, {100, 300});
  const glm::vec3 first = marker()->position();
  touch(PointerPhase::MOVE, CENTRE + glm::vec2(0, 40));
  EXPECT_NE(marker()->position(), first) << "the marker follows the finger before the release";
  touch(PointerPhase::UP, CENTRE);
  EXPECT_FALSE(GameGlobal::投石车已启动);
  EXPECT_NEAR(GameGlobal::aimPosition.x, 0, 1e-3);
  EXPECT_NEAR(GameGlobal::aimPosition.z, 40, 1e-3);
  EXPECT_EQ(marker()->position(), GameGlobal::aimPosition);
  stepFrames(1);
  EXPECT_EQ(engine::Camera::main(), follow_) << "the aim area and camera are off";
  EXPECT_FALSE(area_->activeSelf());
  // Its first picture already shows the catapult, not the ground where it was left.
  auto seen = engine::screenPointOf(&*follow_, catapult_->position(), SCREEN);
  ASSERT_TRUE(seen);
  EXPECT_TRUE(seen->x > 0 && seen->y > 0 && seen->x < SCREEN.x && seen->y < SCREEN.y);

  // The catapult turns for a second, then the attack clip lets go.
  ASSERT_TRUE(stepUntil([&] { return shot() != nullptr; }, 3));
  const double thrown = engine::Time::time();
  EXPECT_GE(thrown, 1.0);
  ASSERT_TRUE(stepUntil([&] { return unit(middle).生命值 < HEALTH; }, 4));
  EXPECT_NEAR(engine::Time::time() - thrown, 3.0, 2.5 / 60);

  EXPECT_FLOAT_EQ(unit(middle).生命值, HEALTH - 150);
  EXPECT_FLOAT_EQ(unit(near).生命值, HEALTH - 150);
  EXPECT_FLOAT_EQ(unit(beyond).生命值, HEALTH);
  EXPECT_FLOAT_EQ(unit(unlisted).生命值, HEALTH) << "only the enemy list is hit";
  stepFrames(1);
  EXPECT_FALSE(shot());
  EXPECT_EQ(engine::Camera::main(), follow_);
  stepFrames(125);
  EXPECT_EQ(engine::Camera::main(), main_) << "the follow camera goes off 2 s after landing";
  EXPECT_NEAR(glm::length(glm::eulerAngles(catapult_->localRotation())), 0, 1e-3)
      << "back at its start rotation";
}

TEST_F(Catapult, TheFollowCameraKeepsTheStoneAndTheTargetInViewFromTheReleaseToTheLanding) {
  // The aim camera sees x -10..10, z 19..61 of the camp: its middle, its far and near edges.
  const glm::vec2 releases[] = {CENTRE, {60, 40}, {690, 1590}};
  for (glm::vec2 release : releases) {
    SCOPED_TRACE(testing::Message() << "released at " << release.x << ", " << release.y);
    TearDown();
    SetUp();
    arm();
    stepFrames(1);
    touch(PointerPhase::DOWN, release);
    touch(PointerPhase::UP, release);
    ASSERT_FALSE(GameGlobal::投石车已启动);
    const glm::vec3 target = GameGlobal::aimPosition;
    auto inView = [&](glm::vec3 p) {
      auto at = engine::screenPointOf(&*follow_, p, SCREEN);
      return at && at->x >= 0 && at->y >= 0 && at->x <= SCREEN.x && at->y <= SCREEN.y;
    };
    bool thrown = false;
    for (int frame = 1;; ++frame) {
      stepFrames(1);
      ASSERT_LT(frame, 6 * 60) << "the shot lands";
      ASSERT_EQ(engine::Camera::main(), follow_);
      GameObject* s = shot();
      if (thrown && !s) break;  // landed
      thrown = s != nullptr;
      // Before the release the stone sits in the arm's cup.
      const glm::vec3 stone =
          s ? s->position() : glm::vec3(catapult_->worldMatrix() * glm::vec4(投石车::发射点, 1));
      ASSERT_TRUE(inView(stone)) << "frame " << frame << (s ? ", in flight" : ", in the cup");
      ASSERT_TRUE(inView(target)) << "frame " << frame;
    }
  }
}

TEST_F(Catapult, AShotHurtsTheEnemiesWithinTenOnTheGroundWhateverTheirHeightAndTheFrameStep) {
  GameObject* rim = enemy({30, 0, 0});
  GameObject* high = enemy({20, 0, 10});
  GameObject* beyond = enemy({20, 0, -10.01f});
  stepFrames(1);
  // Lifted after its first frame, so that its own set-up does not put it back down: 10 away
  // on the ground and 5 up still counts as 10.
  {
    glm::vec3 v = high->localPosition();
    v.y = 5;
    high->setLocalPosition(v);
  }
  for (double dt : {1.0 / 60, 3.5}) {
    SCOPED_TRACE(dt);
    for (GameObject* e : {rim, high, beyond}) unit(e).生命值 = HEALTH;
    engine::Log::clear();
    GameGlobal::aimPosition = {20, 0, 0};
    GameObject* o = engine::SceneLoader::instantiate("Prefab/投石车/炮弹");
    o->getComponent<投石车炮弹>()->Shoot();
    ASSERT_TRUE(stepUntil([&] { return unit(rim).生命值 < HEALTH; }, 4, dt));
    EXPECT_FLOAT_EQ(unit(high).生命值, HEALTH - 150);
    EXPECT_FLOAT_EQ(high->position().y, 5);
    EXPECT_FLOAT_EQ(unit(beyond).生命值, HEALTH);
    if (dt > 3) {
      EXPECT_FALSE(logged("移动距离")) << "no arc position is drawn past the landing";
    }
    stepFrames(1);
  }
}

TEST_F(Catapult, TheAimAreaTakesTouchesOnlyWhileArmedAndAReleaseOnNothingKeepsItArmed) {
  struct AimCase {
    const char* name;
    bool armed;
    glm::vec3 world;
    bool launched;
  };
  const AimCase cases[] = {
      {"armed, on a point", true, {3, 3.5f, 41}, true},
      {"armed, the ray hit nothing", true, {0, 0, 0}, false},
      {"not armed", false, {3, 3.5f, 41}, false},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    arm();
    GameGlobal::投石车已启动 = c.armed;
    stepFrames(1);
    const glm::vec3 before = marker()->position();
    auto* aim = area_->getComponent<AimArea>();
    aim->onPointerDown({CENTRE, c.world, 1});
    aim->onPointerUp({CENTRE, c.world, 1});
    EXPECT_EQ(GameGlobal::投石车已启动, c.armed && !c.launched);
    EXPECT_EQ(area_->activeSelf(), !c.launched);
    EXPECT_EQ(GameGlobal::aimPosition, c.launched ? c.world : glm::vec3(0.0f));
    if (!c.armed) {
      EXPECT_EQ(marker()->position(), before);
    }
  }
}

TEST_F(Catapult, WhileAimingATouchOnTheLowerScreenAimsInsteadOfWalkingTheHero) {
  GameObject* hero = spawn("主角", {0, 0, 0});
  engine::Joystick* stick = joystickFor(*hero);
  engine::Joystick::Ptr = stick;
  init_->joystickCtrl = stick;
  stepFrames(1);
  arm();
  stepFrames(1);
  EXPECT_FALSE(stick->enabled());
  touch(PointerPhase::DOWN, {375, 1400});
  EXPECT_FALSE(router_.joystick().active());
  touch(PointerPhase::UP, {375, 1400});
  EXPECT_FALSE(GameGlobal::投石车已启动) << "the release aimed the catapult";
  stepFrames(1);
  EXPECT_TRUE(stick->enabled()) << "the stick is back once the aim area goes";
}

TEST_F(Catapult, TheCatapultSpotAsksForTheOfferForTheHeroAndNotForASoldier) {
  struct Walker {
    const char* name;
    const char* templatePath;
    int offers;
  };
  const Walker walkers[] = {{"the hero", "Prefab/主角", 1}, {"a soldier", "Prefab/步兵1", 0}};
  for (const Walker& w : walkers) {
    SCOPED_TRACE(w.name);
    TearDown();
    SetUp();
    int offers = 0;
    auto connection = SiegeSignals::投石车商务实现.connect([&] { ++offers; });
    GameObject* spot = engine::SceneLoader::instantiate("Prefab/投石车/投石车触发点");
    spot->setPosition({20, 0, 0});
    GameObject* walker = engine::SceneLoader::instantiate(w.templatePath);
    ASSERT_TRUE(walker);
    walker->setPosition({20, 0, -6});
    stepFrames(1);
    walker->setPosition({20, 0, 0});
    stepFrames(1);
    EXPECT_EQ(offers, w.offers);
  }
}

TEST_F(Catapult, ACatapultArmedSoonAfterALandingIsAimedAndFollowedAsAnyOther) {
  follow_->gameObject().setActive(true);
  init_->隐藏追踪摄像头();  // as a landing shot does: off in 2 s
  stepFrames(60);
  arm();
  stepFrames(1);
  EXPECT_EQ(engine::Camera::main(), aim_) << "the aim view, though the follow camera is still on";
  touch(PointerPhase::DOWN, CENTRE);
  touch(PointerPhase::UP, CENTRE);
  stepFrames(90);
  EXPECT_EQ(engine::Camera::main(), follow_) << "the old landing's timer must not cut this throw";
}
