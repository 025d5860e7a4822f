#include "economy/拾取.h"

#include "economy/EconomySignals.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

using engine::GameObject;
using engine::Ref;

namespace {
// The load has changed already; the landing only tells the hero to redraw.
void 落地(const Ref<士兵>& carrier) {
  EconomySignals::播放音效.emit(界面音效::拾取交付货币);
  if (士兵* s = carrier.get()) s->gameObject().sendMessageUpwards("刷新模型");
}

void 飞向主角(const glm::vec3& from, const Hero& hero, const engine::AssetPath& item,
              const Ref<士兵>& carrier) {
  // The end point is where the top of the stack is now; it is not followed in flight.
  const GameObject* top = hero.最高位置.get();
  glm::vec3 to = top ? top->position() : hero.position();
  GameObject* copy = engine::SceneLoader::instantiate(item.path);
  if (!copy) {
    // The loader has logged the missing item; the stacks must still show the new load.
    落地(carrier);
    return;
  }
  copy->setLocalScale(glm::vec3(1.0f));
  copy->setPosition(from);
  engine::Tween::moveTo(*copy, to, 拾取::飞行时间).onComplete([flying = copy->ref(), carrier] {
    落地(carrier);
    if (GameObject* o = flying.get()) engine::World::get().destroy(o);
  });
}
}  // namespace

void 拾取::收集(engine::Component& self, int& 数值, Ref<士兵>& target, const 种类& kind) {
  Hero* hero = Hero::Ptr.get();
  if (!hero) return;
  glm::vec3 offset = self.position() - hero->position();
  if (glm::dot(offset, offset) > 拾取距离 * 拾取距离) return;
  士兵* carrier = hero->_士兵.get();
  if (!carrier) return;
  target = carrier;
  int& carried = carrier->*kind.资源;
  if (carried >= kind.上限) return;

  int room = kind.上限 - carried;
  // A pickup holding less than nothing gives nothing rather than taking from the load.
  int moved = 数值 > room ? room : (数值 < 0 ? 0 : 数值);
  carried += moved;
  数值 -= moved;
  飞向主角(self.position(), *hero, hero->*kind.模板, target);
  if (数值 <= 0) engine::World::get().destroy(&self.gameObject());
}
