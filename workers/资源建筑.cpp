#include "workers/资源建筑.h"

#include <algorithm>

#include "core/显示.h"
#include "economy/资源进度条.h"
#include "economy/野外采集资源.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/GProgressBar.h"
#include "units/士兵.h"
#include "workers/商队工人人工智能.h"
#include "workers/工人行走.h"
#include "workers/资源建筑工人人工智能.h"
#include "workers/资源建筑界面.h"
#include "workers/资源建筑造工人触发器.h"

using engine::GameObject;

ENGINE_REGISTER(资源建筑, engine::Component) {
  ENGINE_FIELDS(t, 默认建筑, 占领后建筑, 占领区, 收货区, 造工人节点, 工人交货点, 已占领,
                最大造工人数, 每个工人需要食物数量, 最大食物, _资源进度条, _资源建筑造工人触发器,
                _资源建筑界面, 生成工人位置, 生成的工人, 野外采集资源负责列表, 当前存在工人数,
                当前存在食物数, 商队员工);
  t.computed("可造工人", [](const 资源建筑& b) { return b.可造工人(); });
}

void 资源建筑::onStart() {
  显示(占领后建筑, false);
  显示(收货区, false);
  显示(造工人节点, false);
}

void 资源建筑::占领() {
  已占领 = true;
  显示(默认建筑, false);
  显示(占领后建筑, true);
  显示(占领区, false);
  显示(收货区, true);
  显示(造工人节点, true);
  if (资源建筑界面* panel = _资源建筑界面.get()) {
    panel->最大食物 = 最大食物;
    panel->最大工人 = 最大造工人数;
  }
}

void 资源建筑::onUpdate() {
  // The price goes to the spot even before its bar has drawn a frame: a spot left at price
  // 0 would hand out a free gatherer every tenth of a second.
  if (资源建筑造工人触发器* spot = _资源建筑造工人触发器.get()) spot->最大值 = 每个工人需要食物数量;
  资源进度条* bar = _资源进度条.get();
  if (bar && bar->进度条) {
    const 资源建筑造工人触发器* spot = _资源建筑造工人触发器.get();
    bar->进度条->setMax(每个工人需要食物数量);
    bar->进度条->setValue(spot ? spot->食物 : 0);
    bar->设置文本(每个工人需要食物数量);
  }
  if (!已占领) return;
  if (资源建筑界面* panel = _资源建筑界面.get()) {
    panel->当前工人 = 当前存在工人数;
    panel->当前食物 = 当前存在食物数;
  }
  显示(造工人节点, 可造工人());
}

void 资源建筑::生成工人() {
  ++当前存在工人数;
  if (生成的工人.path == 缺失模板_) return;
  // Under the node the building stands in, so a stage that is put away takes its gatherers.
  GameObject* copy = engine::SceneLoader::instantiate(生成的工人.path, gameObject().parent());
  auto* ai = copy ? copy->getComponent<资源建筑工人人工智能>() : nullptr;
  if (!ai || !copy->getComponent<士兵>()) {
    // The loader has named a missing template; a copy without a gatherer's parts is ours.
    if (copy) {
      engine::Log::error(gameObject().path() + ": 工人模板 " + 生成的工人.path +
                         " 缺少士兵或资源建筑工人人工智能");
      engine::World::get().destroy(copy);
    }
    缺失模板_ = 生成的工人.path;
    return;
  }
  glm::vec3 centre = 生成工人位置 ? 生成工人位置->position() : position();
  glm::vec3 at = 工人行走::出生位置(centre);
  copy->setPosition(at);
  工人行走::站住(*copy->getComponent<士兵>());
  ai->_资源建筑 = this;
  ai->野外采集资源负责列表 = 野外采集资源负责列表;
  ai->初始位置 = at;
}

void 资源建筑::交货(int 数量) {
  当前存在食物数 = std::min(当前存在食物数 + 数量, 最大食物);
}
