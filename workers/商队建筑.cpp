#include "workers/商队建筑.h"

#include "core/显示.h"
#include "economy/建筑.h"
#include "economy/资源进度条.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/GProgressBar.h"
#include "units/士兵.h"
#include "workers/商队工人人工智能.h"
#include "workers/商队建筑造工人触发器.h"
#include "workers/工人行走.h"
#include "workers/资源建筑.h"

using engine::GameObject;

ENGINE_REGISTER(商队建筑, engine::Component) {
  ENGINE_FIELDS(t, _建筑, 收货区, 造工人节点, 商队交货点, 货物堆放节点, 最大造工人数,
                每个工人需要食物数量, _资源进度条, _商队建筑造工人触发器, 生成商队位置, 生成的商队,
                当前存在工人数, 当前存在食物数);
  t.computed("已派出的商队数量", [](const 商队建筑& b) { return b.已派出的商队数量_; });
  t.computed("可造工人", [](const 商队建筑& b) { return b.可造工人(); });
  t.callable("检测可采集点", &商队建筑::检测可采集点);
}

void 商队建筑::onCreate() {
  // The building's levels are bought on the same object when the scene names no other.
  if (!_建筑) _建筑 = getComponent<建筑>();
  升级_ = 建筑::商队升级.connect([this](建筑& b) {
    if (&b == _建筑.get() || &b.gameObject() == &gameObject()) 升级();
  });
}

void 商队建筑::onStart() {
  invokeRepeating("检测可采集点", 0, 1);
  // A building laid out as built never reaches its first level in play; it must still
  // offer its service, or the bought food would have no way out.
  const bool built = _建筑 && _建筑->当前等级 >= 1;
  显示(收货区, built);
  显示(造工人节点, built);
}

void 商队建筑::升级() {
  if (!_建筑 || _建筑->当前等级 != 1) return;
  显示(收货区, true);
  显示(造工人节点, true);
}

void 商队建筑::onUpdate() {
  if (!_建筑) return;
  最大造工人数 = _建筑->当前等级;
  if (最大造工人数 <= 0) return;
  // The price goes to the spot even before its bar has drawn a frame: a spot left at price
  // 0 would hand out a free worker every tenth of a second.
  商队建筑造工人触发器* spot = _商队建筑造工人触发器.get();
  if (spot) spot->最大值 = 每个工人需要食物数量;
  资源进度条* bar = _资源进度条.get();
  if (bar && bar->进度条) {
    bar->进度条->setMax(每个工人需要食物数量);
    bar->进度条->setValue(spot ? spot->食物 : 0);
    bar->设置文本(每个工人需要食物数量);
  }
  显示(造工人节点, 可造工人());
  显示(货物堆放节点, 当前存在食物数 > 0);
}

资源建筑* 商队建筑::可采集点() const {
  资源建筑* chosen = nullptr;
  for (资源建筑* b : engine::World::get().findObjectsOfType<资源建筑>()) {
    if (!b->商队员工 && b->当前存在食物数 >= 最少可采集食物) chosen = b;
  }
  return chosen;
}

void 商队建筑::检测可采集点() {
  if (已派出的商队数量_ >= 当前存在工人数) return;
  资源建筑* target = 可采集点();
  if (!target || 生成的商队.path == 缺失模板_) return;
  // Under the node the building stands in, so a stage that is put away takes its caravans.
  GameObject* copy = engine::SceneLoader::instantiate(生成的商队.path, gameObject().parent());
  auto* ai = copy ? copy->getComponent<商队工人人工智能>() : nullptr;
  士兵* body = copy ? copy->getComponent<士兵>() : nullptr;
  if (!ai || !body) {
    // The loader has named a missing template; a copy without a caravan's parts is ours.
    if (copy) {
      engine::Log::error(gameObject().path() + ": 商队模板 " + 生成的商队.path +
                         " 缺少士兵或商队工人人工智能");
      engine::World::get().destroy(copy);
    }
    缺失模板_ = 生成的商队.path;
    return;
  }
  glm::vec3 centre = 生成商队位置 ? 生成商队位置->position() : position();
  copy->setPosition(工人行走::出生位置(centre));
  工人行走::站住(*body);
  ai->目标商队建筑 = this;
  ai->目标资源建筑 = target;
  target->商队员工 = ai;
  ++已派出的商队数量_;
}
