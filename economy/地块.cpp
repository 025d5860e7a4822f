#include "economy/地块.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "core/场景进度.h"
#include "core/显示.h"
#include "economy/地块控制.h"
#include "economy/附属地块.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

ENGINE_REGISTER(地块, engine::Component) {
  ENGINE_FIELDS(t, 地块限制_最大值, 金币需求, 碰撞器, 中心, 默认开启, 小地图节点);
}

namespace {
std::vector<engine::Ref<地块>>& 列表() {
  static std::vector<engine::Ref<地块>> list;
  return list;
}

// The list belongs to the scene: the reset before the next stage empties it.
const engine::ScopedConnection 清空列表 = GameGlobal::清空注册表.connect([] { 列表().clear(); });

}  // namespace

const std::vector<engine::Ref<地块>>& 地块::地块列表() {
  return 列表();
}

void 地块::onCreate() {
  列表().push_back(this);
  // The start-up hands every plot its minimap marker before its first frame.
  布置小地图_ = GameInit::布置小地图.connect([this] {
    if (engine::GameObject* marker = GameInit::小地图标记(gameObject().name)) 小地图节点 = marker;
  });
  if (!中心) {
    engine::Log::error(gameObject().path() + ": 地块没有中心, 以地块自身的位置代替");
  }
  if (默认开启) return;
  归属节点 = engine::World::get().find("归属" + gameObject().name);
  显示(归属节点, false);
}

void 地块::onDestroy() {
  std::erase_if(列表(), [this](const engine::Ref<地块>& p) { return !p || p.get() == this; });
}

glm::vec3 地块::中心位置() const {
  const engine::GameObject* centre = 中心.get();
  return centre ? centre->position() : gameObject().position();
}

void 地块::地块开启() {
  if (默认开启) return;
  默认开启 = true;
  GameGlobal::地块开启总数 += 1;
  场景进度::尽快保存();
  显示(碰撞器, false);
  // Copied first: an attached plot may be made or destroyed by what it shows.
  const std::vector<engine::Ref<附属地块>> attached = 附属地块::附属地块列表();
  for (const auto& a : attached) {
    if (附属地块* p = a.get()) p->地块开启(gameObject().name);
  }
  for (地块控制* point : engine::World::get().findObjectsOfType<地块控制>(true)) point->检测显示();
  显示(归属节点, true);
  显示(小地图节点, true);
}
