/*
 * Turns stored food into weapons and keeps them as a stack on the boxes. onUpdate runs the timer
 * and calls 生成, which lays a weapon on box 当前武器索引 + 1; 拿走武器 lifts the top one. 当前存在数量 counts
 * weapons made, so taking one frees a box but not a place under 最大制造数.
 */
#include "economy/造武器控制.h"

#include <algorithm>

#include "core/显示.h"
#include "economy/建筑.h"
#include "economy/所属建筑.h"
#include "economy/武器盒.h"
#include "economy/资源进度条.h"
#include "economy/造武器触发器.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/GProgressBar.h"

using engine::GameObject;

ENGINE_REGISTER(造武器控制, engine::Component) {
  ENGINE_FIELDS(t, 最大制造数, 每个制造需要食物数量, 食物存储最大值, 制造最大时间_秒, _资源进度条,
                _造武器触发器, 当前存在数量, 武器列表, 武器盒列表, _建筑);
  t.computed("当前武器索引", [](const 造武器控制& c) { return c.当前武器索引; });
  t.computed("time", [](const 造武器控制& c) { return c.time; });
  t.computed("可制造", [](const 造武器控制& c) { return c.可制造(); });
}

void 造武器控制::onCreate() {
  // The scene's forge answers for the armoury: the first active one, as a look-up finds it.
  武器库升级_ = 建筑::武器库升级.connect([this] {
    if (engine::World::get().findObjectOfType<造武器控制>() == this) 升级刷新武器();
  });
}

建筑* 造武器控制::所属建筑() {
  return 父节点建筑(*this, _建筑);
}

int 造武器控制::武器库等级() const {
  const 建筑* building = _建筑.get();
  return building ? building->当前等级 : 0;
}

bool 造武器控制::可制造() const {
  const 造武器触发器* trigger = _造武器触发器.get();
  return 当前存在数量 < 最大制造数 && trigger && trigger->食物 >= 每个制造需要食物数量;
}

void 造武器控制::onUpdate() {
  建筑* building = 所属建筑();
  if (!building) return;
  造武器触发器* trigger = _造武器触发器.get();
  using 步骤 = 食物生产::步骤;
  步骤 step = 存储_.跟随建筑(*building, _资源进度条.get(), trigger, 食物存储最大值);
  if (step == 步骤::未建 || step == 步骤::刚隐藏) return;
  // The timer keeps its value while the forge cannot make anything.
  if (!可制造()) return;
  time += engine::Time::deltaTime();
  if (time < 制造最大时间_秒) return;
  // Without a free box or a model the weapon stays due and its food stays in store.
  if (!生成()) {
    // Held at the limit, the timer is due again on the next producing frame, so a weapon follows
    // as soon as a box frees up.
    time = 制造最大时间_秒;
    return;
  }
  trigger->取出(每个制造需要食物数量);
  time = 0;
}

const engine::AssetPath* 造武器控制::当前模型() {
  int level = 武器库等级();
  if (level == 缺失模型等级_) return nullptr;
  if (level >= 0 && static_cast<std::size_t>(level) < 武器列表.size() &&
      !武器列表[static_cast<std::size_t>(level)].empty()) {
    return &武器列表[static_cast<std::size_t>(level)];
  }
  // One level is remembered, so its error is logged once while a later armoury level is looked up
  // afresh.
  缺失模型等级_ = level;
  engine::Log::error(gameObject().path() + ": 武器列表 has no weapon model for armoury level " +
                     std::to_string(level));
  return nullptr;
}

bool 造武器控制::生成() {
  if (武器库等级() == 0) return false;
  // Boxes fill strictly in order: from index 1 the next is box 2, which needs at least three
  // entries. A null reference there stops production instead of being skipped.
  int next = 当前武器索引 + 1;
  if (next < 0 || static_cast<std::size_t>(next) >= 武器盒列表.size()) return false;
  武器盒* box = 武器盒列表[static_cast<std::size_t>(next)].get();
  const engine::AssetPath* model = 当前模型();
  if (!box || !model) return false;
  if (!box->生成(*model)) {
    // The loader has named the missing template; it is not tried again at this level.
    缺失模型等级_ = 武器库等级();
    return false;
  }
  ++当前武器索引;
  ++当前存在数量;
  return true;
}

void 造武器控制::恢复(int 已制造, int 盒中) {
  // Must come first: 生成 reads the level through _建筑 and makes nothing at level 0.
  所属建筑();
  for (int i = 盒中武器数(); i < 盒中; ++i) {
    if (!生成()) break;
  }
  // 生成 has already raised the count: on a fresh forge, 5 made and 2 boxed reaches 2 in the loop,
  // then 5 here.
  当前存在数量 = std::max(已制造, 当前存在数量);
}

bool 造武器控制::拿走武器() {
  if (当前存在数量 <= 0 || 当前武器索引 < 0) return false;
  auto index = static_cast<std::size_t>(当前武器索引);
  if (武器盒* box = index < 武器盒列表.size() ? 武器盒列表[index].get() : nullptr) box->拿走武器();
  --当前武器索引;
  return true;
}

void 造武器控制::升级刷新武器() {
  所属建筑();
  const engine::AssetPath* model = nullptr;
  for (const auto& ref : 武器盒列表) {
    武器盒* box = ref.get();
    if (!box || !box->存在武器) continue;
    // Looked up at the first occupied box, so a forge with empty boxes logs no missing model.
    if (!model && !(model = 当前模型())) return;
    if (!box->生成(*model)) {
      缺失模型等级_ = 武器库等级();
      return;
    }
  }
}
