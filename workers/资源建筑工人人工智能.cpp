#include "workers/资源建筑工人人工智能.h"

#include <algorithm>

#include "economy/野外采集资源.h"
#include "platform/scene/Time.h"
#include "units/动画切换.h"
#include "units/士兵.h"
#include "workers/工人行走.h"
#include "workers/资源建筑.h"

using 状态 = 资源建筑工人人工智能::人工智能状态机;

namespace {
/// The work motion a gatherer's model may have; it reads as "busy" on a small screen,
/// where a gatherer standing idle at a field looks stuck.
constexpr const char* 劳作动画 = "采集";
}  // namespace

ENGINE_REGISTER(资源建筑工人人工智能, engine::Component) {
  ENGINE_FIELDS(t, 单次采集时间, 间隔时间, 每次采集的量, 背包最大容量, _资源建筑,
                野外采集资源负责列表, 初始位置, 背包当前量);
  t.computed("当前状态", [](const 资源建筑工人人工智能& a) { return a.当前状态_; });
  t.computed("_士兵", [](const 资源建筑工人人工智能& a) { return a._士兵; });
  t.computed("time", [](const 资源建筑工人人工智能& a) { return a.time; });
  t.computed("当前野外采集资源点",
             [](const 资源建筑工人人工智能& a) { return a.当前野外采集资源点_; });
}

void 资源建筑工人人工智能::onStart() {
  _士兵 = getComponent<士兵>();
  当前状态_ = 状态::查找可用野外采集资源点;
}

void 资源建筑工人人工智能::onUpdate() {
  if (!_士兵) return;
  // One step per state in a fixed order, each acting only in its own state, so one frame
  // may pass through several states (a node found and reached at once).
  查找步();
  去采集点步();
  采集中步();
  采集间隔步();
  回去交货步();
}

void 资源建筑工人人工智能::查找步() {
  if (当前状态_ != 状态::查找可用野外采集资源点) return;
  for (const auto& node : 野外采集资源负责列表) {
    if (!node || node->采集数值 <= 0) continue;
    当前野外采集资源点_ = node;
    当前状态_ = 状态::去采集点;
    return;
  }
}

void 资源建筑工人人工智能::去采集点步() {
  if (当前状态_ != 状态::去采集点) return;
  野外采集资源* node = 当前野外采集资源点_.get();
  if (!node) {
    当前状态_ = 状态::查找可用野外采集资源点;
    return;
  }
  engine::GameObject* point = node->工人采集点.get();
  if (!point) return;
  if (工人行走::走向(*_士兵, point->position())) 当前状态_ = 状态::采集中;
}

void 资源建筑工人人工智能::采集中步() {
  if (当前状态_ != 状态::采集中) return;
  if (!当前野外采集资源点_) {
    当前状态_ = 状态::查找可用野外采集资源点;
    return;
  }
  if (engine::Animator* a = _士兵->curAnimator.get(); a && a->findState(劳作动画))
    切换动画(a, 劳作动画, 0.1f);
  time += engine::Time::deltaTime();
  if (time < 单次采集时间) return;
  采集一次();
  time = 0;
}

void 资源建筑工人人工智能::采集间隔步() {
  if (当前状态_ != 状态::采集间隔) return;
  if (!当前野外采集资源点_) {
    当前状态_ = 状态::查找可用野外采集资源点;
    return;
  }
  _士兵->到达位置();
  time += engine::Time::deltaTime();
  if (time < 间隔时间) return;
  time = 0;
  当前状态_ = 状态::采集中;
}

void 资源建筑工人人工智能::回去交货步() {
  if (当前状态_ != 状态::回去交货) return;
  资源建筑* building = _资源建筑.get();
  engine::GameObject* point = building ? building->工人交货点.get() : nullptr;
  // With its building or delivery point gone the load has nowhere to go: it waits.
  if (!point || !工人行走::走向(*_士兵, point->position())) return;
  building->交货(背包当前量);
  背包当前量 = 0;
  当前状态_ = 状态::查找可用野外采集资源点;
}

void 资源建筑工人人工智能::采集一次() {
  野外采集资源& node = *当前野外采集资源点_;
  const int portion = std::max(0, std::min(每次采集的量, node.采集数值));
  node.采集数值 -= portion;
  if (node.采集数值 <= 0) {
    // Each gatherer that finds the node empty runs its aftermath again; the node hides
    // and is removed or regrows after its delay either way.
    node.采集数值 = 0;
    node.刷新数据();
  }
  const int load = 背包当前量 + portion;
  if (load < 背包最大容量) {
    背包当前量 = load;
    if (node.采集数值 <= 0) {
      当前野外采集资源点_.reset();
      当前状态_ = 状态::查找可用野外采集资源点;
    } else {
      当前状态_ = 状态::采集间隔;
    }
    return;
  }
  背包当前量 = 背包最大容量;
  当前状态_ = 状态::回去交货;
}
