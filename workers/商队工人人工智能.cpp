#include "workers/商队工人人工智能.h"

#include <algorithm>

#include "platform/scene/World.h"
#include "units/士兵.h"
#include "workers/商队建筑.h"
#include "workers/工人行走.h"
#include "workers/资源建筑.h"

using 状态 = 商队工人人工智能::人工智能状态机;

ENGINE_REGISTER(商队工人人工智能, engine::Component) {
  ENGINE_FIELDS(t, 背包最大容量, 目标资源建筑, 目标商队建筑, 背包当前量);
  t.computed("当前状态", [](const 商队工人人工智能& a) { return a.当前状态_; });
  t.computed("_士兵", [](const 商队工人人工智能& a) { return a._士兵; });
  t.callable("采集中", &商队工人人工智能::采集中);
}

namespace {
/// Where a caravan stands at a building: its delivery zone, else the building itself.
template <class B>
glm::vec3 交接位置(const B& building) {
  const engine::GameObject* zone = building.收货区.get();
  return zone ? zone->position() : building.position();
}
}  // namespace

void 商队工人人工智能::onStart() {
  _士兵 = getComponent<士兵>();
  当前状态_ = 状态::去采集点;
}

void 商队工人人工智能::onUpdate() {
  if (!_士兵) return;
  去采集点步();
  回去交货步();
}

void 商队工人人工智能::去采集点步() {
  if (当前状态_ != 状态::去采集点) return;
  // A resource building gone before the caravan got there has nothing to load: it heads
  // home empty, as it does from an emptied store.
  if (!目标资源建筑) {
    当前状态_ = 状态::回去交货;
    return;
  }
  if (!工人行走::走向(*_士兵, 交接位置(*目标资源建筑))) return;
  当前状态_ = 状态::采集中;
  invoke("采集中", 装货时间);
}

void 商队工人人工智能::采集中() {
  if (资源建筑* source = 目标资源建筑.get()) {
    const int portion = std::max(0, std::min(source->当前存在食物数, 背包最大容量));
    source->当前存在食物数 -= portion;
    背包当前量 += portion;
  }
  当前状态_ = 状态::回去交货;
}

void 商队工人人工智能::回去交货步() {
  if (当前状态_ != 状态::回去交货) return;
  商队建筑* home = 目标商队建筑.get();
  if (home && !工人行走::走向(*_士兵, 交接位置(*home))) return;
  // With its home gone the load is lost with the caravan.
  if (home) home->当前存在食物数 += 背包当前量;
  背包当前量 = 0;
  释放资源建筑();
  engine::World::get().destroy(&gameObject());
  当前状态_ = 状态::原地等待;
}

void 商队工人人工智能::onDestroy() {
  // However the caravan goes, the resource building must not stay reserved for it.
  释放资源建筑();
}

void 商队工人人工智能::释放资源建筑() {
  资源建筑* source = 目标资源建筑.get();
  if (source && source->商队员工.get() == this) source->商队员工.reset();
}
