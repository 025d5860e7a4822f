/*
 * Turns stored food into soldiers on a timer. Each frame onUpdate finds the building, lets 存储_
 * follow it and, while 可造兵 holds, runs the timer until 生成士兵 is due. 生成士兵 checks neither cap nor
 * food: that is left to its callers, and onUpdate takes the food after a success. The const
 * methods read _建筑 without looking it up, so 所属建筑 has to run before their answers reflect the real
 * level.
 */
#include "economy/造兵控制.h"

#include "core/显示.h"
#include "economy/建筑.h"
#include "economy/所属建筑.h"
#include "economy/资源进度条.h"
#include "economy/造兵触发器.h"
#include "economy/造武器控制.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPanel.h"
#include "units/士兵.h"

using engine::GameObject;

ENGINE_REGISTER(造兵控制, 造兵来源) {
  ENGINE_FIELDS(t, 每个兵需要食物数量, 食物存储最大值, 造兵最大时间_秒, _资源进度条, _造兵触发器,
                造兵进度条, 生成士兵位置, 最大造兵数_等级限制列表, _建筑, 当前存在士兵数);
  t.computed("time", [](const 造兵控制& c) { return c.time; });
  t.computed("最大造兵数", [](const 造兵控制& c) { return c.最大造兵数(); });
  t.computed("可造兵", [](const 造兵控制& c) { return c.可造兵(); });
}

namespace {

engine::ui::GProgressBar* 计时条(engine::ui::UIPanel* panel) {
  return panel ? dynamic_cast<engine::ui::GProgressBar*>(panel->ui()) : nullptr;
}
}  // namespace

建筑* 造兵控制::所属建筑() {
  return 父节点建筑(*this, _建筑);
}

std::string 造兵控制::生成士兵名称() const {
  const 建筑* building = _建筑.get();
  return building ? building->生成士兵名称 : std::string();
}

// With caps {0, 3, 5}, level 1 gives 3, while level 4 logs one error and gives 5. Until _建筑 is set
// the level counts as 0, which picks the first entry.
int 造兵控制::最大造兵数() const {
  const 建筑* building = _建筑.get();
  int level = building ? building->当前等级 : 0;
  const auto& caps = 最大造兵数_等级限制列表;
  if (level >= 0 && static_cast<std::size_t>(level) < caps.size()) {
    return caps[static_cast<std::size_t>(level)];
  }
  if (!上限报错_) {
    上限报错_ = true;
    engine::Log::error(gameObject().path() + ": 最大造兵数_等级限制列表 has " +
                       std::to_string(caps.size()) + " entries, none for level " +
                       std::to_string(level) +
                       (caps.empty() ? "; no soldiers are made" : "; the last entry holds"));
  }
  return caps.empty() || level < 0 ? 0 : caps.back();
}

bool 造兵控制::可造兵() const {
  const 造兵触发器* trigger = _造兵触发器.get();
  return 当前存在士兵数 < 最大造兵数() && trigger && trigger->食物 >= 每个兵需要食物数量;
}

void 造兵控制::onUpdate() {
  建筑* building = 所属建筑();
  if (!building) return;
  造兵触发器* trigger = _造兵触发器.get();
  engine::ui::UIPanel* timerPanel = 造兵进度条.get();
  engine::ui::GProgressBar* timer = 计时条(timerPanel);
  using 步骤 = 食物生产::步骤;
  步骤 step = 存储_.跟随建筑(*building, _资源进度条.get(), trigger, 食物存储最大值);
  // Only the bar goes back to 0 here; time keeps its count, and the next producing frame shows it
  // again.
  if (step == 步骤::刚隐藏 || step == 步骤::刚设置) {
    if (timer) {
      timer->setMax(造兵最大时间_秒);
      timer->setValue(0);
    }
  }
  if (step == 步骤::刚隐藏) 显示(timerPanel, false);
  if (step == 步骤::未建 || step == 步骤::刚隐藏) return;
  if (!可造兵()) {
    // The timer keeps its value and resumes when production is possible again.
    if (显示中(timerPanel)) 显示(timerPanel, false);
    return;
  }
  if (timerPanel && !显示中(timerPanel)) 显示(timerPanel, true);
  time += engine::Time::deltaTime();
  if (timer) timer->setValue(time);
  if (time < 造兵最大时间_秒) return;
  // The food goes only into a soldier that could be made.
  if (生成士兵()) trigger->取出(每个兵需要食物数量);
  // The overshoot is dropped: with a limit of 5 seconds, 4.9 plus a frame of 0.2 restarts at 0,
  // not 0.1. A failed attempt restarts too, so the retry waits a full period.
  time = 0;
  if (timer) timer->setValue(0);
}

bool 造兵控制::生成士兵() {
  建筑* building = 所属建筑();
  if (!building || building->当前等级 == 0) return false;
  engine::Log::info("生成士兵名称 " + building->生成士兵名称);
  // Name 张飞 at level 2 gives Prefab/张飞2. Only the last failed path is kept, so a new name or level
  // is tried afresh.
  std::string path = "Prefab/" + building->生成士兵名称 + std::to_string(building->当前等级);
  // A template that failed once is not tried again, so a gap in the data is one error
  // (the loader's, naming the path), not one per production time.
  if (path == 缺失模板_) return false;
  GameObject* copy = engine::SceneLoader::instantiate(path);
  士兵* unit = copy ? copy->getComponent<士兵>() : nullptr;
  if (!unit) {
    if (copy) {
      engine::Log::error(gameObject().path() + ": soldier template " + path + " has no 士兵");
      engine::World::get().destroy(copy);
    }
    缺失模板_ = path;
    return false;
  }
  ++当前存在士兵数;
  造武器控制* forge = engine::World::get().findObjectOfType<造武器控制>();
  // Taken only once the soldier is known to be usable, so a bad template costs no weapon. armed
  // also implies a non-null forge, which the level lookup below relies on.
  bool armed = forge && forge->拿走武器();
  if (GameObject* at = 生成士兵位置.get()) copy->setPosition(at->position());
  int armoury = armed ? forge->武器库等级() : 0;
  engine::Log::info("生成士兵 " + path + " 武器库等级 " + std::to_string(armoury));
  unit->刷新装备(building->当前等级, armoury, 0);
  unit->去备战点(this);
  return true;
}
