#include "siege/场景控制.h"

#include <vector>

#include "core/GameGlobal.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "siege/空投.h"

ENGINE_REGISTER(场景控制, engine::Component) {
  ENGINE_FIELDS(t, 空投, 空投展开, 空投初始位置);
}

void 场景控制::onStart() {
  Ptr = this;
}

void 场景控制::onDestroy() {
  // Another instance may have taken over Ptr since; its registration must survive.
  if (Ptr.get() == this) Ptr.reset();
}

void 场景控制::让出位置() {
  // Crates nobody claims would pile up for as long as the game runs; the oldest goes first.
  std::vector<::空投*> lying;
  for (const engine::GameObject* child : gameObject().children()) {
    if (auto* crate = child->getComponent<::空投>(); crate && !child->destroying())
      lying.push_back(crate);
  }
  for (std::size_t i = 0; i + 最多未领空投 <= lying.size(); ++i)
    engine::World::get().destroy(&lying[i]->gameObject());
}

void 场景控制::空投开始() {
  engine::GameObject* falling = engine::SceneLoader::instantiate(空投.path, &gameObject());
  if (!falling) return;  // the loader has named the missing template
  falling->setPosition(空投初始位置);
  const glm::vec3 ground(空投初始位置.x, 0.0f, 空投初始位置.z);
  GameGlobal::空投位置 = ground;
  GameGlobal::开始空投 = true;
  engine::Ref<场景控制> self(this);
  engine::Ref<engine::GameObject> crate(falling);
  engine::Tween::moveTo(*falling, ground, 下落时间).onComplete([self, crate] {
    场景控制* control = self.get();
    engine::GameObject* landed = crate.get();
    // A second drop still falling makes the rig turn back early: one flag serves all drops.
    GameGlobal::开始空投 = false;
    if (!control || !landed) return;
    control->让出位置();
    if (engine::GameObject* opened =
            engine::SceneLoader::instantiate(control->空投展开.path, &control->gameObject())) {
      opened->setPosition(landed->position() + glm::vec3(0.0f, 展开高度, 0.0f));
    }
    engine::World::get().destroy(landed);
  });
}
