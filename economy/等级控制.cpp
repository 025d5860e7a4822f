#include "economy/等级控制.h"

#include <algorithm>
#include <string>

#include "core/GameGlobal.h"
#include "core/显示.h"
#include "economy/EconomySignals.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/所属建筑.h"
#include "economy/资源进度条.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPanel.h"

ENGINE_REGISTER(等级控制, engine::Component) {
  ENGINE_FIELDS(t, 模型加载, 解锁需求显示, _资源进度条, _建筑触发器, 下级节点, 前置条件建筑类型,
                前置等级, 升级金币, 升级食物, _建筑, 当前建筑);
  ENGINE_FIELDS(t, 当前数值);
  t.receiver("刷新数据", &等级控制::刷新数据);
  t.callable("刷新所有等级控制", &等级控制::刷新所有等级控制);
}

建筑* 等级控制::所属建筑() {
  建筑* building = 父节点建筑(*this, _建筑);
  if (!building && !缺少建筑已报告_) {
    缺少建筑已报告_ = true;
    engine::Log::error(gameObject().path() + ": 等级控制的父节点没有建筑");
  }
  return building;
}

void 等级控制::隐藏全部() {
  显示(解锁需求显示, false);
  显示(_资源进度条, false);
  显示(_建筑触发器, false);
}

void 等级控制::刷新数据() {
  建筑* building = 所属建筑();
  if (!enabled() || !building) return;
  隐藏全部();
  // The top level has nothing left to buy: it offers no payment and no lock panel, whatever
  // its prerequisite says, so a scene needs no prerequisite that nothing can meet.
  if (!下级节点) return;
  for (const auto& other : 建筑::建筑列表()) {
    if (!other || other->_建筑类型 != 前置条件建筑类型 || other->当前等级 < 前置等级) continue;
    显示(_资源进度条, true);
    显示(_建筑触发器, true);
    if (建筑触发器* trigger = _建筑触发器.get()) {
      const bool 金币支付 = 升级金币 >= 1;
      if (金币支付) {
        trigger->吸金币 = true;
        trigger->最大值 = 升级金币;
      } else {
        trigger->吸食物 = true;
        trigger->最大值 = 升级食物;
      }
      // A bar not yet started has no view; its first frame sends "刷新数据" again.
      资源进度条* bar = _资源进度条.get();
      if (bar && bar->进度条) {
        // The plate shows what is left: a refresh of a partly paid level (a re-check after
        // another building's upgrade) must not put the whole price back on it.
        const int 已付 = 金币支付 ? trigger->金币 : trigger->食物;
        bar->进度条->setMax(trigger->最大值);
        bar->进度条->setValue(已付);
        bar->设置文本(std::max(0, trigger->最大值 - 已付));
      }
    }
    return;
  }
  if (building->当前等级 >= building->最大等级 || 前置等级 == 0) return;
  if (engine::ui::UIPanel* panel = 解锁需求显示.get()) {
    panel->gameObject().setActive(true);
    // A demolition refreshes level nodes that have never been shown, whose panel has no
    // tree yet; such a node sets its page when its bar first starts.
    engine::ui::GComponent* tree = panel->ui();
    if (auto* c1 = tree ? tree->getController("c1") : nullptr) c1->setSelectedIndex(前置等级);
  }
}

void 等级控制::升级() {
  建筑* building = 所属建筑();
  if (!building) return;
  const bool 主城 = building->_建筑类型 == 建筑类型::主城;
  EconomySignals::播放音效.emit(主城 ? 界面音效::主基地升级 : 界面音效::建筑建造升级);
  if (building->当前等级 == 0 && !GameGlobal::当前角色.已完成新手引导) {
    GameGlobal::新手引导下一步(主城 ? 1 : 2);
  }
  隐藏全部();
  if (engine::GameObject* next = 下级节点.get()) {
    building->当前等级 += 1;
    next->setActive(true);
    if (auto* nextControl = next->getComponent<等级控制>()) {
      nextControl->建造();
    } else {
      engine::Log::error(next->path() + ": 等级节点缺少等级控制, 不建造模型");
    }
    if (building->当前等级 >= building->最大等级) {
      if (engine::Component* demolish = building->拆除控制.get()) {
        demolish->gameObject().setActive(true);
      }
    }
  }
  // Delayed calls go on while the node is hidden, as it is just below.
  invoke("刷新所有等级控制", 0.5);
  gameObject().setActive(false);
  building->升级触发();
}

void 等级控制::刷新所有等级控制() {
  engine::Log::info("刷新所有等级控制");
  建筑* own = 所属建筑();
  const std::string ownName = own ? own->gameObject().name : std::string();
  // Buildings are told apart by their object names: the payer's own levels were just set
  // up by the upgrade, and a second building of that name is taken for the same one.
  for (auto* control : engine::World::get().findObjectsOfType<等级控制>()) {
    建筑* b = control->所属建筑();
    if (b && b->gameObject().name != ownName) control->刷新数据();
  }
}

void 等级控制::建造() {
  建筑* building = 所属建筑();
  if (!building) return;
  engine::GameObject* copy = nullptr;
  // A missing template is reported by the asset store with its path; the level stands
  // without a model.
  if (building->_建筑类型 == 建筑类型::主城) {
    if (模型加载.empty()) return;
    copy = engine::SceneLoader::instantiate(模型加载.path, &gameObject());
  } else {
    if (building->当前等级 <= 0) return;
    copy = engine::SceneLoader::instantiate(
        "Prefab/建筑_" + building->生成士兵名称 + std::to_string(building->当前等级),
        &gameObject());
    if (copy) copy->setLocalPosition(glm::vec3(0.0f));
  }
  当前建筑 = copy;
}

void 等级控制::拆除当前建筑() {
  if (engine::GameObject* model = 当前建筑.get()) engine::World::get().destroy(model);
  当前建筑.reset();
}
