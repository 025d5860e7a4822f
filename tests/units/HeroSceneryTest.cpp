// The hero on the joystick is held outside the camps' tents in every small stage of the
// shipped scenes, stages that start hidden included, on foot and riding: a mount reaches well
// past its rider, so its body, not his, is what meets a tent. And every solid piece of the
// scenes' scenery stands on an obstacle.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "economy/野外采集资源.h"
#include "platform/input/Joystick.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavMove.h"
#include "platform/nav/NavShapes.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"
#include "units/士兵.h"

using engine::GameObject;

namespace {
class HeroScenery : public TestWorld {
 protected:
  // Shows one small stage the way the stage gate does: every stage hidden, then that one,
  // with its camp's soldiers sent away, who would unhorse the hero.
  std::vector<engine::NavObstacle*> showStage(int stage) {
    for (GameObject* root : world().roots()) {
      if (root->name.rfind("小关卡", 0) == 0 && root->name != "小关卡触发") {
        root->setActive(root->name == "小关卡" + std::to_string(stage));
        for (GameObject* part : root->children()) {
          if (part->name.rfind("敌营", 0) == 0) part->setActive(false);
        }
      }
    }
    stepFrames(2);
    std::vector<engine::NavObstacle*> tents;
    for (auto* o : world().findObjectsOfType<engine::NavObstacle>()) {
      // Each scene names its camps' tents its own way ("营帐1", "山帐2"); a tent is a 帐.
      if (o->gameObject().name.find("帐") != std::string::npos) tents.push_back(o);
    }
    return tents;
  }
};
}  // namespace

TEST_F(HeroScenery, TheHeroOnFootOrRidingStaysOutOfEveryStagesTents) {
  struct Stage {
    const char* scene;
    int stage;
  };
  struct Mount {
    const char* name;
    bool riding, boosted;
    float reach;  ///< how far ahead of his centre his front, or his horse's head, reaches
  };
  const Stage STAGES[] = {
      {"Game_1", 1}, {"Game_1", 2}, {"Game_1", 3}, {"Game_2", 1}, {"Game_2", 2},
      {"Game_2", 3}, {"Game_3", 1}, {"Game_3", 2}};  // Game_3's last stage: walls, no tents
  const Mount MOUNTS[] = {{"on foot", false, false, 0.5f},
                          {"riding", true, false, 1.1f},
                          {"riding the fast horse", true, true, 1.1f}};
  for (const Stage& st : STAGES) {
    SCOPED_TRACE(std::string(st.scene) + " stage " + std::to_string(st.stage));
    ASSERT_TRUE(world().loadSceneNow(st.scene));
    stepFrames(2);
    GameObject* hero = world().find("主角");
    auto* stick = world().find("摇杆")->getComponent<engine::Joystick>();
    ASSERT_TRUE(hero && stick);
    std::vector<engine::NavObstacle*> tents = showStage(st.stage);
    ASSERT_FALSE(tents.empty());
    for (const Mount& m : MOUNTS) {
      SCOPED_TRACE(m.name);
      士兵& body = *hero->getComponent<士兵>();
      body.upSpeedState = m.boosted;
      body.上下马(m.riding);
      for (engine::NavObstacle* tent : tents) {
        glm::vec3 c = tent->position();
        float closest = 1e9f, front = 1e9f;
        for (int side = 0; side < 8; ++side) {
          float a = glm::radians(45.0f * static_cast<float>(side));
          glm::vec3 toward(std::sin(a), 0, std::cos(a));
          hero->setPosition(c - toward * 4.0f);
          stick->hold(stick->deflectionToward(toward));
          for (int i = 0; i < 60; ++i) {
            stepFrames(1);
            glm::vec3 p = hero->position();
            glm::vec3 ahead = p + hero->forward() * m.reach;
            closest = std::min(closest, std::hypot(p.x - c.x, p.z - c.z));
            front = std::min(front, std::hypot(ahead.x - c.x, ahead.z - c.z));
          }
          stick->release();
        }
        std::string tentPath = tent->gameObject().path();
        EXPECT_GE(closest, tent->radius + 0.5f - 0.02f) << tentPath;
        EXPECT_GE(front, tent->radius - 0.02f) << tentPath;
        EXPECT_EQ(body.ridingState, m.riding);
      }
    }
  }
}

// Whatever stands on the ground, as tall as the hero's knees and wider than a post, blocks
// him, shown or hidden: a building, a wall, a rock, a tent, a fence. Units are bodies of their
// own, and the hero walks into a field resource to gather it.
TEST_F(HeroScenery, EverySolidPieceOfTheScenesStandsOnAnObstacle) {
  auto under = [](const GameObject& o, auto&& is) {
    for (const GameObject* up = &o; up; up = up->parent()) {
      if (is(*up)) return true;
    }
    return false;
  };
  for (const char* scene : {"Game_1", "Game_2", "Game_3"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(world().loadSceneNow(scene));
    std::vector<engine::nav::Obstacle> obstacles;
    for (auto* o : world().findObjectsOfType<engine::NavObstacle>(true)) {
      engine::nav::Obstacle shape;
      if (!engine::nav::obstacleOf(*o, shape)) obstacles.push_back(shape);
    }
    for (auto* mesh : world().findObjectsOfType<engine::MeshRenderer>(true)) {
      const GameObject& o = mesh->gameObject();
      // The carriage crosses the interlude while the hero is away.
      if (o.name == "马车" || under(o, [](const GameObject& up) {
            return up.getComponent<士兵>() || up.getComponent<野外采集资源>();
          })) {
        continue;
      }
      glm::mat4 m = o.worldMatrix();
      glm::vec3 scale(glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])),
                      glm::length(glm::vec3(m[2])));
      for (const engine::MeshPart& part : mesh->parts) {
        if (part.shape == "plane" || part.shape == "sphere") continue;
        glm::vec3 size = part.size * scale;
        glm::vec3 at = m * glm::vec4(part.offset, 1);
        if (size.y < 0.75f || std::max(size.x, size.z) < 0.6f || at.y - size.y / 2 > 0.6f) continue;
        bool covered = false;
        for (const engine::nav::Obstacle& ob : obstacles) {
          glm::vec2 n;
          covered |= engine::nav::surface(ob, {at.x, at.z}, n) < 0.2f;
        }
        EXPECT_TRUE(covered) << o.path() << ": a " << part.shape << " at " << at.x << ", " << at.z;
      }
    }
  }
}
