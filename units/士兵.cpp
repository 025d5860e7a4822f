/*
 * Carries out what the controllers ask of a unit: it plays state names on the rider or the mount,
 * hands walking targets to the agent, and switches mounts and armed looks by showing and hiding
 * scene objects. News travels up the object chain as named messages and to other systems through
 * UnitSignals. The riding and boost flags steer later calls, so the order in which mounting sets
 * them matters.
 */
#include "units/士兵.h"

#include "core/GameGlobal.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"
#include "units/GameGlobalUnits.h"
#include "units/UnitSignals.h"
#include "units/主角摇杆.h"
#include "units/动画切换.h"
#include "units/友方人工智能.h"
#include "units/备战区.h"
#include "units/掉落物.h"
#include "units/造兵来源.h"

using engine::GameObject;

ENGINE_REGISTER(士兵, engine::Component) {
  ENGINE_FIELDS(t, 金币, 食物, curAnimator);
  t.computed("mountAnimator", [](const 士兵& s) { return s.mountAnimator; });
  ENGINE_FIELDS(t, _士兵类型, 生命值, 最大生命值, horseHealth, horseMaxHealth, 攻击力, 移动速度,
                攻击距离, 攻击间隔, 是否溅射伤害, 溅射半径, 溅射伤害百分比, 警戒距离,
                超出初始点返回距离, horseBloodBar, heroBloodBar, 攻击间隔计时);
  t.computed("_造兵控制", [](const 士兵& s) { return s._造兵控制; });
  t.computed("agent", [](const 士兵& s) { return s.agent; });
  t.computed("avoidController", [](const 士兵& s) { return s.avoidController; });
  ENGINE_FIELDS(t, 目标位置, 装备列表, 武器列表, 马列表, 死亡掉落金币, 死亡掉落食物, 初始位置,
                ridingState, upSpeedState, armsState, 原始状态, 武装状态);
  t.receiver("回城", &士兵::回城);
  t.receiver("摇杆移动", &士兵::摇杆移动);
  t.receiver("摇杆抬起", &士兵::摇杆抬起);
}

namespace {
const char* const 金钱模板 = "Prefab/野外/金钱";
const char* const 食物模板 = "Prefab/野外/食物";
constexpr float 掉落抛起高度 = 3.0f;
constexpr float 掉落时间 = 0.5f;
constexpr int 掉落路径采样 = 10;

void 显示(const engine::Ref<GameObject>& node, bool shown) {
  if (GameObject* o = node.get()) o->setActive(shown);
}

// The production is held as a plain component, so its interface is reached by a cast; null, or a
// component without that interface, gives null.
造兵来源* 来源(engine::Component* production) {
  return dynamic_cast<造兵来源*>(production);
}

engine::Animator* 动画器(GameObject* o) {
  if (!o) return nullptr;
  if (auto* a = o->getComponent<engine::Animator>()) return a;
  return o->getComponentInChildren<engine::Animator>(true);
}
}  // namespace

void 士兵::onCreate() {
  agent = getComponent<engine::NavAgent>();
  最大生命值 = 生命值;
}

void 士兵::onStart() {
  // Taken once at the start: 回城 and 回初始位置 later put the unit back at this spot.
  初始位置 = position();
  if (gameObject().tag == "Player") {
    GameGlobalUnits::刷新主角装备();
    武装触发(false);
  }
  if (_士兵类型 == 士兵类型::敌人) {
    // An enemy holds its ground until its AI moves it.
    目标位置 = position();
    if (auto* a = agent.get()) {
      a->setTarget(目标位置);
      a->recalculate();
    }
  }
  隐藏马();
  avoidController = getComponent<engine::NavController>();
}

// [SECTION] Animation

void 士兵::播放动画(const std::string& name, float time, bool 重新开始) {
  if (!ridingState) {
    切换动画(curAnimator.get(), name, time, 重新开始);
    return;
  }
  // A mount without its own animator leaves the rider to show the motion.
  engine::Animator* horse = mountAnimator ? mountAnimator.get() : curAnimator.get();
  切换动画(horse, name == "武装待机" ? std::string("待机") : name, time, 重新开始);
}

void 士兵::移动() {
  播放动画("跑步", 0);
}

void 士兵::待机() {
  播放动画(armsState ? "武装待机" : "待机", 0);
}

void 士兵::到达位置() {
  待机();
}

void 士兵::刷新数据() {
  sendMessageUpwards("刷新模型");
}

// [SECTION] Staging and death

void 士兵::去备战点(engine::Component* 当前造兵控制) {
  _造兵控制 = 当前造兵控制;
  auto* area = engine::World::get().findObjectOfType<备战区>();
  if (!area) {
    engine::Log::error("去备战点: 场景中没有备战区, " + gameObject().name + " 原地等待");
    目标位置 = position();
  } else {
    std::string kind;
    // Without a production the kind stays empty, and the staging area then hands out an infantry
    // point.
    if (造兵来源* production = 来源(当前造兵控制)) kind = production->生成士兵名称();
    目标位置 = area->获取节点(kind);
  }
  if (auto* a = agent.get()) {
    a->setTarget(目标位置);
    a->recalculate();
  }
  移动();
  // 目标位置 must be set by now: the AI's waiting step measures the distance to it, idling within 1.2
  // and running when farther away.
  if (auto* ai = getComponent<友方人工智能>()) ai->去备战点();
}

// Call it once per death, since each call lowers the barracks count and drops the loot again.
void 士兵::死亡() {
  ++生命序号_;
  if (造兵来源* production = 来源(_造兵控制.get())) production->士兵减少();
  死亡掉落();
}

void 士兵::死亡掉落() {
  for (int i = 0; i < 死亡掉落金币; ++i) 掉落一个(金钱模板, 1);
  for (int i = 0; i < 死亡掉落食物; ++i) 掉落一个(食物模板, 1);
}

void 士兵::掉落一个(const std::string& name, int num) {
  GameObject* copy = engine::SceneLoader::instantiate(name);
  if (!copy) return;
  glm::vec3 from = position();
  copy->setPosition(from);
  // The pickup rises 3 units straight up and comes down beside the unit, the whole path taking
  // half a second.
  std::vector<glm::vec3> path{from, from + glm::vec3(0, 掉落抛起高度, 0), 随机位置()};
  // 掉落物 is a plain interface and not a component type, so the components are tried one by one.
  for (const auto& c : copy->components()) {
    if (auto* drop = dynamic_cast<掉落物*>(c.get())) drop->设置数值(num);
  }
  engine::Tween::path(*copy, std::move(path), 掉落时间, 掉落路径采样);
}

glm::vec3 士兵::随机位置() const {
  // The draw order (x sign, x distance, z sign, z distance) keeps seeded runs repeatable.
  int xNegative = engine::Random::range(0, 2);
  float x = engine::Random::range(1.0f, 3.0f);
  int zNegative = engine::Random::range(0, 2);
  float z = engine::Random::range(1.0f, 3.0f);
  // Each axis shifts by at least 1, so loot does not land on the body: signs 1 and 0 with
  // distances 2 and 1.5 give the offset (-2, 0, 1.5).
  return position() + glm::vec3(xNegative == 1 ? -x : x, 0, zNegative == 1 ? -z : z);
}

// [SECTION] The hero's extras

void 士兵::回初始位置() {
  gameObject().setPosition(初始位置);
}

// Unlike 回初始位置, this also takes the armed state off.
void 士兵::回城() {
  gameObject().setPosition(初始位置);
  武装触发(false);
}

void 士兵::摇杆移动() {
  播放动画("跑步", 0);
  UnitSignals::停止回城.emit();
  sendMessageUpwards("跑步");
  sendMessageUpwards("停止攻击");
}

void 士兵::摇杆抬起() {
  待机();
  sendMessageUpwards("停止跑步");
  sendMessageUpwards("开始攻击");
}

void 士兵::刷新装备(int 建筑等级, int /*武器库等级*/, int /*马厩等级*/) {
  engine::Log::info("刷新装备 建筑等级" + std::to_string(建筑等级));
}

void 士兵::上下马(bool 是否上马) {
  if (是否上马) {
    // Before the flag is set, so a unit not yet riding switches its rider to the pose.
    播放动画("骑马", 0);
    horseHealth = horseMaxHealth;
    设置摇杆速度(GameGlobal::rideSpeed);
    ridingState = true;
    // Exactly one of the two mounts is meant to show: without boost entry 0 appears and entry 1
    // hides. A missing entry leaves mountAnimator null, and 播放动画 falls back to the rider.
    GameObject* normal = 马列表.size() > 0 ? 马列表[0].get() : nullptr;
    GameObject* boosted = 马列表.size() > 1 ? 马列表[1].get() : nullptr;
    if (normal) normal->setActive(!upSpeedState);
    if (boosted) boosted->setActive(upSpeedState);
    mountAnimator = 动画器(upSpeedState ? boosted : normal);
  } else {
    待机();
    upSpeedState = false;
    设置摇杆速度(GameGlobal::playerSpeed);
    if (GameGlobal::当前角色.拥有永久坐骑) UnitSignals::坐骑进入CD.emit();
    UnitSignals::提速取消.emit();
    ridingState = false;
    隐藏马();
  }
  显示(horseBloodBar, 是否上马);
  显示(heroBloodBar, !是否上马);
}

void 士兵::隐藏马() {
  for (auto& horse : 马列表) 显示(horse, false);
}

void 士兵::武装触发(bool 是否武装) {
  armsState = 是否武装;
  是否溅射伤害 = 是否武装;
  // Radius and share are overwritten on disarming too, so the splash flag alone tells the two
  // states apart.
  溅射半径 = 5;
  溅射伤害百分比 = 0.25f;
  显示(原始状态, !是否武装);
  显示(武装状态, 是否武装);
}

void 士兵::提速() {
  // Set before mounting, because 上下马 reads it to choose the horse. A hero already riding goes
  // through mounting again, which also refills the horse's health.
  upSpeedState = true;
  上下马(true);
  // Must follow 上下马, which sets rideSpeed and would otherwise replace the boosted speed.
  设置摇杆速度(GameGlobal::upSpeed);
}
