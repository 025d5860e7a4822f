/*
 * Sets up a melee around the hero of the loaded scene and runs it until the sides meet. Both lines
 * are placed through one position formula, then the world takes a step, then each side is told to
 * fight and further fixed steps bring them together. That first step must come before the enemy
 * list is read, because the enemies placed here enter it only then.
 */
#include "app/BattleStage.h"

#include <string>
#include <vector>

#include "core/GameGlobal.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"
#include "units/Hero.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/敌方人工智能.h"
#include "units/统计敌人数量.h"

namespace {

constexpr int CAMP_SIZE = 10;
constexpr int ROW = 25;
constexpr float SPACING = 1.6f;

engine::GameObject* place(const char* templatePath, glm::vec3 at, engine::GameObject* parent) {
  engine::GameObject* o = engine::SceneLoader::instantiate(templatePath, parent);
  if (!o) return nullptr;
  o->setPosition(at);
  // Nobody falls, so the battle goes on for as long as it is looked at.
  if (auto* body = o->getComponent<士兵>()) body->生命值 = body->最大生命值 = 1e9f;
  return o;
}

}  // namespace

bool pitchBattleAroundHero(int side, int closeInSteps) {
  Hero* hero = Hero::Ptr.get();
  if (!hero) return false;
  const glm::vec3 centre = hero->gameObject().position();
  // Soldier 27 stands in column 2 of row 1: x is 2 * 1.6 - 20 = -16.8 from the hero, and z is 2 -
  // 1.6 = 0.4 for a friend or 9 + 1.6 = 10.6 for an enemy.
  auto at = [&](int i, float z0, float dz) {
    return centre + glm::vec3(static_cast<float>(i % ROW) * SPACING - ROW * SPACING / 2, 0,
                              z0 + static_cast<float>(i / ROW) * dz);
  };
  std::vector<engine::GameObject*> friends;
  for (int i = 0; i < side; ++i) {
    if (auto* f = place("Prefab/步兵1", at(i, 2, -SPACING), nullptr)) friends.push_back(f);
  }
  // Only whole camps are made: a side of 25 gives 25 friends but 20 enemies.
  for (int c = 0; c < side / CAMP_SIZE; ++c) {
    engine::GameObject* camp = engine::World::get().createObject("阵营" + std::to_string(c));
    for (int k = 0; k < CAMP_SIZE; ++k)
      place("Prefab/敌兵1", at(c * CAMP_SIZE + k, 9, SPACING), camp);
    camp->addComponent<统计敌人数量>();
  }
  constexpr double FRAME = 1.0 / 60.0;
  engine::World::get().step(FRAME);  // everyone's first frame: enemies list themselves
  GameGlobal::战斗中 = true;
  for (engine::GameObject* f : friends) {
    GameGlobal::友方列表.emplace_back(f);
    if (auto* ai = f->getComponent<友方人工智能>()) ai->开干();
  }
  // This goes through the whole list, so enemies the scene had already listed are sent to fight
  // too.
  for (auto& e : GameGlobal::敌人列表) {
    if (!e) continue;
    if (auto* ai = e->getComponent<敌方人工智能>()) ai->开干();
  }
  for (int i = 0; i < closeInSteps; ++i) engine::World::get().step(FRAME);
  return true;
}
