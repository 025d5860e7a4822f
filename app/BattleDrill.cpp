#include "app/BattleDrill.h"

#include <string>
#include <unordered_set>
#include <vector>

#include "core/GameGlobal.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/敌方人工智能.h"
#include "units/统计敌人数量.h"

namespace drill {
namespace {

using engine::GameObject;
using engine::World;

GameObject* place(const char* templatePath, glm::vec3 at, GameObject* parent = nullptr) {
  GameObject* o = engine::SceneLoader::instantiate(templatePath, parent);
  o->setPosition(at);
  // Nobody falls, so every measured frame is a frame of full melee.
  auto* body = o->getComponent<士兵>();
  body->生命值 = body->最大生命值 = 1e9f;
  return o;
}

}  // namespace

void pitchBattle(int side, glm::vec3 origin) {
  std::vector<GameObject*> friends;
  for (int i = 0; i < side; ++i) {
    glm::vec3 at(static_cast<float>(i % 25) * 1.6f - 20, 0, static_cast<float>(i / 25) * -1.6f);
    friends.push_back(place("Prefab/步兵1", origin + at));
  }
  std::unordered_set<const GameObject*> camps;
  for (int c = 0; c < side / CAMP_SIZE; ++c) {
    GameObject* camp = World::get().createObject("营" + std::to_string(c));
    camps.insert(camp);
    for (int k = 0; k < CAMP_SIZE; ++k) {
      int i = c * CAMP_SIZE + k;
      glm::vec3 at(static_cast<float>(i % 25) * 1.6f - 20, 0,
                   7 + static_cast<float>(i / 25) * 1.6f);
      place("Prefab/敌兵1", origin + at, camp);
    }
    camp->addComponent<统计敌人数量>();
  }
  World::get().step(FRAME);  // everyone's first frame: enemies list themselves
  GameGlobal::战斗中 = true;
  for (GameObject* f : friends) {
    GameGlobal::友方列表.emplace_back(f);
    f->getComponent<友方人工智能>()->开干();
  }
  // Only the drill's own enemies: a scene's camps keep to their posts.
  for (auto& e : GameGlobal::敌人列表) {
    if (e && camps.count(e->parent())) e->getComponent<敌方人工智能>()->开干();
  }
  for (int i = 0; i < 300; ++i) World::get().step(FRAME);  // five seconds to close in
}

}  // namespace drill
