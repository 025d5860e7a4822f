#include "economy/武器盒.h"

#include <glm/gtc/matrix_access.hpp>

#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"

using engine::GameObject;

ENGINE_REGISTER(武器盒, engine::Component) {
  ENGINE_FIELDS(t, 存在武器);
}

namespace {
glm::vec3 世界缩放(const GameObject& o) {
  glm::mat4 m = o.worldMatrix();
  return {glm::length(glm::vec3(m[0])), glm::length(glm::vec3(m[1])), glm::length(glm::vec3(m[2]))};
}
}  // namespace

bool 武器盒::生成(const engine::AssetPath& 模型) {
  GameObject* copy = engine::SceneLoader::instantiate(模型.path);
  if (!copy) return false;
  拿走武器();
  glm::vec3 scale = 世界缩放(*copy);
  copy->setParent(&gameObject(), true);
  // The model keeps its own size whatever the box's scale, and lies at the box's centre.
  glm::vec3 boxScale = 世界缩放(gameObject());
  glm::vec3 own = copy->localScale();
  for (int i = 0; i < 3; ++i) {
    if (boxScale[i] > 0) own[i] = scale[i] / boxScale[i];
  }
  copy->setLocalScale(own);
  copy->setLocalPosition(glm::vec3(0.0f));
  存在武器 = true;
  return true;
}

void 武器盒::拿走武器() {
  if (gameObject().children().empty()) return;
  GameObject* weapon = gameObject().children().front();
  // Taken off the box at once, so that the next weapon is the first child although the
  // world destroys the old one only at the end of the frame.
  weapon->setParent(nullptr, true);
  weapon->setActive(false);
  engine::World::get().destroy(weapon);
  存在武器 = false;
}
