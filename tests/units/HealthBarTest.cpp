// Health bars show their unit's health, or its mount's, out of the maximum every frame.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameGlobal.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "tests/units/UnitFixture.h"
#include "units/HorseBloodBar.h"
#include "units/友方人工智能.h"
#include "units/士兵血条.h"

using engine::GameObject;

namespace {
// Drives the health bar components through world steps and checks what their WorldProgressBar view
// ends up with. A bar component reads its unit through target and writes to the view during a
// step, so each test changes something, steps at least one frame and only then reads the view.
// makeBar builds a bare bar without renderers, enough for checks of value, maximum and fill. barOn
// hangs a bar with renderers under the unit, which the checks of drawing and turning need.
class HealthBar : public UnitTest {
 protected:
  // Bar must have a target field that takes a 士兵 pointer. With a null argument the field is left
  // at its default, the state that ABarWithoutATargetStaysAsItWas depends on.
  template <class Bar>
  WorldProgressBar& makeBar(GameObject* target) {
    GameObject* o = world().createObject("血条");
    GameObject* quad = world().createObject("bar", o);
    auto* view = o->addComponent<WorldProgressBar>();
    view->bar = quad;
    auto* bar = o->addComponent<Bar>();
    if (target) bar->target = target->getComponent<士兵>();
    return *view;
  }

  /// A bar as the unit templates carry it: a child of the unit with a background and a fill.
  WorldProgressBar& barOn(GameObject* unitObject) {
    GameObject* o = world().createObject("角色血条", unitObject);
    o->addComponent<engine::MeshRenderer>();
    GameObject* quad = world().createObject("bar", o);
    quad->setLocalPosition({0, 2.35f, 0});
    quad->addComponent<engine::MeshRenderer>();
    auto* view = o->addComponent<WorldProgressBar>();
    view->bar = quad;
    o->addComponent<士兵血条>()->target = unitObject->getComponent<士兵>();
    return *view;
  }

  /// Whether anything of the bar is drawn.
  static bool drawn(const GameObject& o) {
    if (!o.activeInHierarchy()) return false;
    // A missing or disabled renderer here does not settle the answer, because a child may still
    // draw. A bar therefore counts as hidden whether its objects are switched off or all its
    // renderers are disabled.
    auto* mesh = o.getComponent<engine::MeshRenderer>();
    if (mesh && mesh->enabled()) return true;
    for (const GameObject* child : o.children()) {
      if (drawn(*child)) return true;
    }
    return false;
  }
};
}  // namespace

TEST_F(HealthBar, FollowsHealthFromEmptyToFull) {
  GameObject* s = spawn("兵", {0, 0, 0});
  WorldProgressBar& view = makeBar<士兵血条>(s);
  stepFrames(1);
  EXPECT_FLOAT_EQ(view.fillAmount(), 1);
  unit(s).生命值 = 25;
  stepFrames(1);
  // 25 of 100 gives a fill of 0.25, and the view shows the fill as the x scale of its bar child.
  EXPECT_DOUBLE_EQ(view.value, 25);
  EXPECT_DOUBLE_EQ(view.max, 100);
  EXPECT_FLOAT_EQ(view.bar->localScale().x, 0.25f);
  // Health is assigned directly, so the bar has to notice the new number by itself; no blow or
  // death message is sent.
  unit(s).生命值 = 0;
  stepFrames(1);
  EXPECT_FLOAT_EQ(view.fillAmount(), 0);
  unit(s).生命值 = unit(s).最大生命值;
  stepFrames(1);
  EXPECT_FLOAT_EQ(view.bar->localScale().x, 1);
}

TEST_F(HealthBar, ABarWithoutATargetStaysAsItWas) {
  WorldProgressBar& view = makeBar<士兵血条>(nullptr);
  // The pair 20 of 80 is set by hand and must survive two frames, which shows that a bar without a
  // target writes nothing to its view.
  view.setMax(80);
  view.setValue(20);
  stepFrames(2);
  EXPECT_DOUBLE_EQ(view.value, 20);
  EXPECT_DOUBLE_EQ(view.max, 80);
}

TEST_F(HealthBar, WhileRidingOnlyTheMountBarDrops) {
  GameObject* hero = spawn("主角", {0, 0, 0});
  WorldProgressBar& own = makeBar<士兵血条>(hero);
  WorldProgressBar& mount = makeBar<HorseBloodBar>(hero);
  stepFrames(1);
  unit(hero).上下马(true);
  hero->sendMessage("受伤", 20.0f);
  stepFrames(1);
  // The mount starts with 50 health, so a blow of 20 leaves 30 of 50, a fill of 0.6. The hero's
  // own bar stays full because none of the blow reaches him.
  EXPECT_FLOAT_EQ(mount.fillAmount(), 30.0f / 50);
  EXPECT_FLOAT_EQ(own.fillAmount(), 1);
}

TEST_F(HealthBar, InAMeleeBarsStayLevelFaceTheCameraAndGoWithTheirUnit) {
  GameObject* cam = world().createObject("相机");
  cam->addComponent<engine::Camera>();
  cam->setPosition({-6, 12, -10});
  cam->lookAt({0, 0, 0});
  glm::vec3 view = cam->forward();
  // Only the camera's heading matters to a level bar. From (-6, 12, -10) towards the origin the
  // view runs along (6, -12, 10); without its height that is (6, 0, 10), or about (0.51, 0, 0.86)
  // at unit length.
  view.y = 0;
  view = glm::normalize(view);

  GameObject* friendly = spawn("兵", {0, 0, 0});
  // At (4, 0, 3) the enemy is 5 units away and off both axes, so the soldier has to turn and walk
  // before it can strike. The tiny alert distance set next keeps the enemy in place.
  GameObject* enemy = spawn("敌", {4, 0, 3});
  unit(enemy).警戒距离 = 0.01f;
  WorldProgressBar& ours = barOn(friendly);
  WorldProgressBar& theirs = barOn(enemy);
  stepFrames(1);
  GameGlobal::友方列表.emplace_back(friendly);
  friendly->getComponent<友方人工智能>()->开干();

  // The friendly soldier turns toward the enemy as it walks, then strikes.
  for (int frame = 0; frame < 150; ++frame) {
    stepFrames(1);
    for (WorldProgressBar* bar : {&ours, &theirs}) {
      SCOPED_TRACE(bar->gameObject().parent()->name + " frame " + std::to_string(frame));
      glm::quat r = bar->gameObject().rotation();
      ASSERT_NEAR((r * glm::vec3(1, 0, 0)).y, 0, 1e-4f) << "level";
      glm::vec3 facing = r * glm::vec3(0, 0, 1);
      // Both vectors have unit length, so 1 means the same direction and -1 would mean the bar
      // shows its back. The tolerance allows about 0.8 degrees.
      ASSERT_NEAR(glm::dot(facing, view), 1, 1e-4f) << "square to the camera";
    }
  }
  // Guards the loop above: had no blow landed, its checks would not have covered a fight at all.
  ASSERT_LT(unit(enemy).生命值, 100) << "the fight went on";
  EXPECT_TRUE(drawn(theirs.gameObject()));

  enemy->sendMessage("受伤", 1000.0f);
  stepFrames(1);
  EXPECT_FALSE(drawn(theirs.gameObject())) << "a dead unit shows no bar";
  EXPECT_TRUE(drawn(ours.gameObject()));
  // Only the health number changes here, so the bar has to come back from that alone, without any
  // message about the revival.
  unit(enemy).生命值 = unit(enemy).最大生命值;  // as its camp revives it
  stepFrames(1);
  EXPECT_TRUE(drawn(theirs.gameObject()));
  EXPECT_FLOAT_EQ(theirs.fillAmount(), 1);
}

// A bar is left alone while nothing it turns by has moved; whatever moved between frames
// (the camera, the unit, the bar itself, its parent), the next frame has it square again.
TEST_F(HealthBar, ABarLeftAloneAsItWasIsTurnedAgainWhenAnythingMoves) {
  GameObject* cam = world().createObject("相机");
  cam->addComponent<engine::Camera>();
  cam->setPosition({-6, 12, -10});
  cam->lookAt({0, 0, 0});
  GameObject* soldier = spawn("兵", {0, 0, 0});
  GameObject* elsewhere = world().createObject("别处");
  // The axis is not vertical, so under this parent the bar has to cancel a tilt as well as a wrong
  // heading.
  elsewhere->setLocalRotation(glm::angleAxis(1.1f, glm::normalize(glm::vec3(1, 2, 0))));
  WorldProgressBar& bar = barOn(soldier);
  GameObject& o = bar.gameObject();
  const glm::vec3 up(0, 1, 0);

  struct Row {
    const char* what;
    std::function<void()> change;
  };
  // The rows run in order on one scene and build on each other: the bar becomes a root only after
  // it has hung under the tilted parent. Reordering them changes what each one covers.
  const Row rows[] = {
      {"nothing", [] {}},
      {"the camera turns",
       [&] {
         cam->lookAt({5, 0, 2});
       }},
      {"the camera moves on its line",
       [&] { cam->setLocalPosition(cam->localPosition() + cam->forward()); }},
      {"the unit turns", [&] { soldier->setLocalRotation(glm::angleAxis(0.7f, up)); }},
      {"the bar is turned by hand", [&] { o.setLocalRotation(glm::angleAxis(2.0f, up)); }},
      {"the bar goes under a tilted parent", [&] { o.setParent(elsewhere); }},
      {"the bar becomes a root", [&] { o.setParent(nullptr); }},
      {"nothing again", [] {}},
  };
  // Squares the bar once before the rows, so that the first "nothing" row checks a frame in which
  // the bar is already right.
  stepFrames(1);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    row.change();
    stepFrames(1);
    // Worked out anew for each row, since a row may have turned the camera. Moving it along its
    // own line leaves the heading as it was.
    glm::vec3 view = cam->forward();
    view.y = 0;
    view = glm::normalize(view);
    glm::quat r = o.rotation();
    EXPECT_NEAR((r * glm::vec3(1, 0, 0)).y, 0, 1e-4f) << "level";
    EXPECT_NEAR(glm::dot(r * glm::vec3(0, 0, 1), view), 1, 1e-4f) << "square to the camera";
  }
}
