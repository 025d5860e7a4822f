#include "units/敌方人工智能.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "units/GameGlobalUnits.h"
#include "units/Hero.h"
#include "units/单位快照.h"
#include "units/士兵.h"
#include "units/战斗工具.h"
#include "units/近战.h"

using engine::GameObject;
using 状态 = 敌方人工智能::人工智能状态机;

ENGINE_REGISTER(敌方人工智能, engine::Component) {
  ENGINE_FIELDS(t, 攻击音效, 攻击特效节点, 攻击特效, 当前状态, 初始位置);
  t.computed("_士兵", [](const 敌方人工智能& a) { return a._士兵; });
  ENGINE_FIELDS(t, 初始点距离, 当前敌人);
  t.receiver("撤回初始位置", &敌方人工智能::撤回初始位置);
  t.receiver("攻击触发", &敌方人工智能::攻击触发);
  t.receiver("创建攻击特效", &敌方人工智能::创建攻击特效);
  t.receiver("死亡处理", &敌方人工智能::死亡处理);
  t.receiver("受伤", &敌方人工智能::受伤);
}

namespace {
constexpr float 到达距离 = 1.2f;

/// The hero's object while he lives. Every enemy asks every frame, so the hero's own
/// handle on his body is used rather than a search of his components.
GameObject* 活着的主角() {
  Hero* hero = Hero::Ptr.get();
  if (!hero) return nullptr;
  GameObject* o = &hero->gameObject();
  士兵* body = hero->_士兵.get();
  if (!body || &body->gameObject() != o) body = 士兵::of(o);
  return body && body->生命值 > 0 ? o : nullptr;
}
}  // namespace

士兵* 敌方人工智能::body() const {
  return _士兵.get();
}

void 敌方人工智能::onStart() {
  GameObject* self = &gameObject();
  auto& list = GameGlobal::敌人列表;
  if (std::none_of(list.begin(), list.end(), [self](auto& e) { return e.get() == self; })) {
    list.emplace_back(self);
  }
  _士兵 = getComponent<士兵>();
  // The leash runs from the home this mind walks back to. For a mind added to a revived
  // body that is the body's start, not the spot where it fell.
  士兵* s = _士兵.get();
  初始位置 = s && s->started() ? s->初始位置 : position();
  if (s) s->生命值 = s->最大生命值;
  当前状态 = 状态::返回初始点;
  if (s) 战斗::备好攻击特效(攻击特效节点, 攻击特效, s->攻击间隔);
}

void 敌方人工智能::开干() {
  当前状态 = 状态::警戒;
}

void 敌方人工智能::撤回初始位置() {
  士兵* s = _士兵 ? _士兵.get() : getComponent<士兵>();
  // A body killed earlier in the frame is still listed; its death is final here.
  if (!s || s->生命值 <= 0) return;
  s->生命值 = s->最大生命值;
  当前状态 = 状态::返回初始点;
}

void 敌方人工智能::检测战斗() {
  GameGlobalUnits::检测战斗();
}

void 敌方人工智能::停止移动() {
  if (士兵* s = _士兵.get()) 战斗::走向(*s, position());
}

void 敌方人工智能::onUpdate() {
  士兵* s = _士兵.get();
  if (!s) return;
  // Nothing in this frame's steps moves the enemy, so its world position is taken once.
  本帧位置_ = position();
  // Nor do they kill or revive the hero.
  GameObject* hero = 活着的主角();
  最近友方(hero);
  初始点距离 = glm::distance(本帧位置_, 初始位置);
  if (s->生命值 <= 0) {
    当前状态 = 状态::死亡;
    死亡步();
    return;
  }
  警戒步(hero);
  返回初始点步();
  搜索友方步();
  追击步();
  攻击步();
}

void 敌方人工智能::最近友方(GameObject* hero) {
  const glm::vec3 me = 本帧位置_;
  float bestDistance = 0;  // squared: the order is the same and the scan runs every frame
  GameObject* best = 单位快照::友方().最近存活(GameGlobal::友方列表, me, bestDistance);
  // Without a listed soldier the hero is left to the guard step.
  if (hero && best && 战斗::距离平方(me, hero->position()) < bestDistance) {
    当前敌人 = hero;
    return;
  }
  if (best) 当前敌人 = best;
}

void 敌方人工智能::警戒步(GameObject* hero) {
  if (当前状态 != 状态::警戒) return;
  const glm::vec3 me = 本帧位置_;
  float alert = _士兵->警戒距离;
  if (hero && glm::distance(me, hero->position()) <= alert) {
    当前敌人 = hero;
    当前状态 = 状态::攻击;
    return;
  }
  // The first listed soldier in range, not the nearest: the next target choice refines it.
  if (const 列表单位* f = 单位快照::友方().首个在内(GameGlobal::友方列表, me, alert)) {
    当前敌人 = f->object;
    当前状态 = 状态::追击;
  }
}

void 敌方人工智能::返回初始点步() {
  if (当前状态 != 状态::返回初始点) return;
  士兵& s = *_士兵;
  战斗::走向(s, s.初始位置);
  if (glm::distance(本帧位置_, s.初始位置) <= 到达距离) {
    s.待机();
    当前状态 = 状态::警戒;
  } else {
    s.移动();
  }
}

void 敌方人工智能::搜索友方步() {
  if (当前状态 == 状态::搜索友方 && 当前敌人) 当前状态 = 状态::追击;
}

void 敌方人工智能::追击步() {
  if (当前状态 != 状态::追击) return;
  GameObject* target = 当前敌人.get();
  if (!target) {
    当前状态 = 状态::返回初始点;
    return;
  }
  士兵& s = *_士兵;
  bool reached = 近战::追上(s, 本帧位置_, *target);
  if (初始点距离 > s.超出初始点返回距离) {
    当前状态 = 状态::返回初始点;
    当前敌人.reset();
    return;
  }
  if (reached) {
    停止移动();
    当前状态 = 状态::攻击;
  }
}

void 敌方人工智能::攻击步() {
  士兵& s = *_士兵;
  s.攻击间隔计时 += engine::Time::deltaTime();
  if (当前状态 != 状态::攻击) return;
  switch (近战::攻击(s, gameObject(), 本帧位置_, 当前敌人, 挥击_, {攻击音效, false})) {
    case 近战::攻击结果::留下:
      break;
    case 近战::攻击结果::无目标:
      当前状态 = 状态::返回初始点;
      break;
    case 近战::攻击结果::追击:
      当前状态 = 状态::追击;
      break;
  }
}

void 敌方人工智能::死亡步() {
  近战::倒下(*_士兵);
  近战::离开列表(GameGlobal::敌人列表, gameObject());
  engine::World::get().destroy(this);
}

void 敌方人工智能::攻击触发() {
  if (!当前敌人) {
    当前状态 = 状态::追击;
    return;
  }
  if (士兵* s = _士兵.get()) 近战::命中(*s, gameObject(), 挥击_);
}

void 敌方人工智能::创建攻击特效() {
  战斗::创建攻击特效(攻击特效节点, 攻击特效);
}

void 敌方人工智能::受伤(float 伤害) {
  士兵* s = _士兵 ? _士兵.get() : getComponent<士兵>();
  if (!战斗::承受伤害(s, 伤害)) return;
  s->播放动画("死亡", 0);
  if (auto* a = s->agent.get(); a && a->enabled()) a->setEnabled(false);
  // A battle can be won without a loss, so an enemy's fall asks the same question as a
  // friendly soldier's.
  GameGlobalUnits::检测战斗();
}
