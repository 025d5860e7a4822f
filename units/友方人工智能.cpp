#include "units/友方人工智能.h"

#include "core/GameGlobal.h"
#include "platform/nav/NavAgent.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "units/GameGlobalUnits.h"
#include "units/单位快照.h"
#include "units/士兵.h"
#include "units/战斗工具.h"
#include "units/近战.h"

using engine::GameObject;
using 状态 = 友方人工智能::人工智能状态机;

ENGINE_REGISTER(友方人工智能, engine::Component) {
  t.computed("当前状态", [](const 友方人工智能& a) { return a.当前状态_; });
  t.computed("_士兵", [](const 友方人工智能& a) { return a._士兵; });
  ENGINE_FIELDS(t, 攻击音效, 攻击特效节点, 攻击特效);
  t.computed("当前敌人", [](const 友方人工智能& a) { return a.当前敌人_; });
  t.receiver("攻击触发", &友方人工智能::攻击触发);
  t.receiver("创建攻击特效", &友方人工智能::创建攻击特效);
  t.receiver("受伤", &友方人工智能::受伤);
  t.callable("延时销毁", &友方人工智能::延时销毁);
}

namespace {
constexpr float 到达距离 = 1.2f;
constexpr double 尸体保留秒数 = 3.0;
}  // namespace

士兵* 友方人工智能::body() const {
  return _士兵.get();
}

void 友方人工智能::onStart() {
  _士兵 = getComponent<士兵>();
  if (士兵* s = _士兵.get()) 战斗::备好攻击特效(攻击特效节点, 攻击特效, s->攻击间隔);
}

void 友方人工智能::开干() {
  当前状态_ = 状态::追击;
}

void 友方人工智能::去备战点() {
  当前状态_ = 状态::备战点等待;
}

void 友方人工智能::检测死亡() {
  if (士兵* s = _士兵.get(); s && s->生命值 <= 0) 当前状态_ = 状态::死亡;
}

void 友方人工智能::停止移动() {
  // Stopping means making the soldier's own position its walking target.
  if (士兵* s = _士兵.get()) 战斗::走向(*s, position());
}

void 友方人工智能::onUpdate() {
  士兵* s = _士兵.get();
  if (!s) return;
  最近敌人();
  if (s->生命值 <= 0) 当前状态_ = 状态::死亡;
  备战点等待步();
  搜索敌人步();
  追击步();
  攻击步();
  死亡步();
  // An idle soldier never boxes the hero in: his steps pass through it. In a fight the
  // soldiers hold their ground.
  if (auto* nav = getComponent<engine::NavController>())
    nav->givesWay = 当前状态_ != 状态::追击 && 当前状态_ != 状态::攻击;
}

void 友方人工智能::最近敌人() {
  // A held target stays, even a dead one, until the attack step lets it go.
  if (当前敌人_) return;
  float bestDistance = 0;
  if (GameObject* best =
          单位快照::敌人().最近存活(GameGlobal::敌人列表, position(), bestDistance)) {
    当前敌人_ = best;
  }
}

void 友方人工智能::备战点等待步() {
  if (当前状态_ != 状态::备战点等待) return;
  士兵& s = *_士兵;
  if (glm::distance(s.目标位置, position()) <= 到达距离)
    s.待机();
  else
    s.移动();
}

void 友方人工智能::搜索敌人步() {
  if (当前状态_ == 状态::搜索敌人 && 当前敌人_) 当前状态_ = 状态::追击;
}

void 友方人工智能::追击步() {
  if (当前状态_ != 状态::追击) return;
  士兵& s = *_士兵;
  GameObject* enemy = 当前敌人_.get();
  if (!enemy) {
    // Nobody left to fight (a wiped camp takes its bodies along): the soldier settles
    // where it stands instead of walking on to where its last target was.
    停止移动();
    s.待机();
    当前状态_ = 状态::搜索敌人;
    return;
  }
  if (近战::追上(s, position(), *enemy)) {
    停止移动();
    当前状态_ = 状态::攻击;
  }
}

void 友方人工智能::攻击步() {
  士兵& s = *_士兵;
  // The timer runs in every state, so time spent chasing counts too.
  s.攻击间隔计时 += engine::Time::deltaTime();
  if (当前状态_ != 状态::攻击) return;
  if (近战::攻击(s, gameObject(), position(), 当前敌人_, 挥击_, {攻击音效, true}) !=
      近战::攻击结果::留下) {
    当前状态_ = 状态::追击;
  }
}

void 友方人工智能::死亡步() {
  if (当前状态_ == 状态::死亡) 近战::倒下(*_士兵);
}

void 友方人工智能::攻击触发() {
  // The swing's event can come after its target is gone; the chase step then settles the soldier.
  if (!当前敌人_) {
    当前状态_ = 状态::追击;
    return;
  }
  if (士兵* s = _士兵.get()) 近战::命中(*s, gameObject(), 挥击_);
}

void 友方人工智能::创建攻击特效() {
  战斗::创建攻击特效(攻击特效节点, 攻击特效);
}

void 友方人工智能::受伤(float 伤害) {
  士兵* s = _士兵 ? _士兵.get() : getComponent<士兵>();
  if (!战斗::承受伤害(s, 伤害)) return;
  if (auto* body =
          s->avoidController ? s->avoidController.get() : getComponent<engine::NavController>()) {
    body->setEnabled(false);
  }
  近战::离开列表(GameGlobal::友方列表, gameObject());
  GameGlobalUnits::检测战斗();
  invoke("延时销毁", 尸体保留秒数);
}

void 友方人工智能::延时销毁() {
  engine::World::get().destroy(&gameObject());
}
