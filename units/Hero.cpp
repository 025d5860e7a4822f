/*
 * Drives the hero from a per-frame update and from messages sent by name. At start it builds
 * hidden stack items up to the carry caps, and 刷新模型 later only shows, hides and places them. The
 * update fills an attack timer, picks the nearest enemy and starts the swing; damage waits for the
 * 攻击触发 message, so target and splash list are kept between the two. Damage taken goes to the mount
 * while riding, otherwise to the hero, and a fatal blow runs 阵亡.
 */
#include "units/Hero.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "input/新手引导箭头.h"
#include "platform/assets/SceneLoader.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "units/UnitSignals.h"
#include "units/主角摇杆.h"
#include "units/动画切换.h"
#include "units/单位快照.h"
#include "units/士兵.h"
#include "units/战斗工具.h"
#include "units/近战.h"

using engine::GameObject;
using engine::Ref;

ENGINE_REGISTER(Hero, engine::Component) {
  ENGINE_FIELDS(t, 金币背包, 食物背包, 金币背包模板, 食物背包模板, 间隔高度, 跑步音效节点);
  t.computed("_士兵", [](const Hero& h) { return h._士兵; });
  t.computed("可以攻击", [](const Hero& h) { return h.可以攻击_; });
  t.computed("金币模型列表", [](const Hero& h) { return h.金币模型列表_.size(); });
  t.computed("食物模型列表", [](const Hero& h) { return h.食物模型列表_.size(); });
  ENGINE_FIELDS(t, 最高位置, 攻击特效节点, 攻击特效, 新手引导箭头, joystick);
  t.computed("当前敌人", [](const Hero& h) { return h.当前敌人_; });
  t.computed("溅射敌人", [](const Hero& h) { return h.溅射敌人_; });
  t.receiver("刷新模型", &Hero::刷新模型);
  t.receiver("跑步", &Hero::跑步);
  t.receiver("停止跑步", &Hero::停止跑步);
  t.receiver("开始攻击", &Hero::开始攻击);
  t.receiver("停止攻击", &Hero::停止攻击);
  t.receiver("攻击触发", &Hero::攻击触发);
  t.receiver("创建攻击特效", &Hero::创建攻击特效);
  t.receiver("受伤", &Hero::受伤);
  t.receiver("新手引导", &Hero::新手引导);
  // 阵亡 schedules this one by name through invoke, so the two strings must stay equal.
  t.callable("恢复", &Hero::恢复);
}

namespace {
constexpr double 复活锁定秒数 = 1.0;

void 全部隐藏(const std::vector<Ref<GameObject>>& items) {
  for (const auto& item : items) {
    if (GameObject* o = item.get()) {
      o->setActive(false);
      // Moved to the foot as well: 最高位置 may still name this item after the load is gone.
      o->setLocalPosition(glm::vec3(0.0f));
    }
  }
}

/// Shows the first `count` items stacked from height 0 and hides the rest; returns the
/// height above the top item.
float 堆叠(const std::vector<Ref<GameObject>>& items, int count, float spacing,
           Ref<GameObject>& top) {
  float h = 0;
  int i = 0;
  for (const auto& item : items) {
    GameObject* o = item.get();
    if (o && i < count) {
      o->setLocalPosition(glm::vec3(0, h, 0));
      o->setActive(true);
      top = item;
      h += spacing;
    } else if (o) {
      o->setActive(false);
    }
    ++i;
  }
  // With spacing 0.12 and three items shown at 0, 0.12 and 0.24, this is 0.36.
  return h;
}
}  // namespace

// [SECTION] Set-up and the stacks

void Hero::onStart() {
  if (!Ptr) Ptr = this;
  _士兵 = getComponent<士兵>();
  创建背包模型(金币背包模板, 金币背包, GameGlobal::金币最大值, 金币模型列表_);
  创建背包模型(食物背包模板, 食物背包, GameGlobal::食物最大值, 食物模型列表_);
  设置摇杆速度(GameGlobal::playerSpeed);
  if (士兵* s = _士兵.get()) 战斗::备好攻击特效(攻击特效节点, 攻击特效, s->攻击间隔);
}

void Hero::创建背包模型(const engine::AssetPath& item, const Ref<GameObject>& pack, int count,
                        std::vector<Ref<GameObject>>& out) {
  GameObject* parent = pack.get();
  if (!parent || item.empty()) {
    engine::Log::error("Hero: 背包或背包模板未设置, " + gameObject().name + " 不显示负重");
    return;
  }
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    GameObject* copy = engine::SceneLoader::instantiate(item.path, parent);
    if (!copy) return;  // the loader has said why
    copy->setLocalPosition(glm::vec3(0.0f));
    copy->setActive(false);
    out.emplace_back(copy);
  }
}

void Hero::刷新模型() {
  士兵* s = _士兵.get();
  if (!s) return;
  if (s->金币 >= GameGlobal::金币最大值) s->金币 = GameGlobal::金币最大值;
  if (s->食物 >= GameGlobal::食物最大值) s->食物 = GameGlobal::食物最大值;
  if (s->金币 <= 0) 全部隐藏(金币模型列表_);
  if (s->食物 <= 0) 全部隐藏(食物模型列表_);
  float goldHeight = 0;
  if (s->金币 >= 1) goldHeight = 堆叠(金币模型列表_, s->金币, 间隔高度, 最高位置);
  if (s->食物 >= 1) {
    // Stacked after the gold, so with both loads carried 最高位置 ends on the food.
    堆叠(食物模型列表_, s->食物, 间隔高度, 最高位置);
    if (GameObject* pack = 食物背包.get()) {
      glm::vec3 at = pack->localPosition();
      // Only the height changes: five gold at 0.12 put the food at 0.6, and no gold puts it back
      // to 0.
      at.y = goldHeight;
      pack->setLocalPosition(at);
    }
  }
}

// [SECTION] Fighting

void Hero::onUpdate() {
  if (_士兵) 攻击检测();
}

void Hero::攻击检测() {
  士兵& s = *_士兵;
  // Counts while running too, so a hero who stops after a long run can strike at once.
  s.攻击间隔计时 += engine::Time::deltaTime();
  if (!可以攻击_) {
    // The rider keeps his seat while the horse runs.
    if (s.ridingState) 切换动画(s.curAnimator.get(), "骑马", 0);
    return;
  }
  if (s.攻击间隔计时 >= s.攻击间隔) {
    最近敌人();
    GameObject* enemy = 当前敌人_.get();
    if (enemy && 战斗::距离(gameObject(), *enemy) <= s.攻击距离) {
      战斗::面向(gameObject(), enemy->position());
      战斗::记录投石车目标(当前敌人_);
      开始攻击动画();
      挥击_.瞄准(enemy);
    }
    // Reset even when nobody was in reach: with an interval of 1.5, an enemy arriving 0.1 after an
    // empty check waits 1.4 more.
    s.攻击间隔计时 = 0;
  }
  if (当前敌人_ && !士兵::存活(当前敌人_.get())) 当前敌人_.reset();
}

void Hero::开始攻击动画() {
  士兵& s = *_士兵;
  if (s.ridingState) {
    // The rider swings, not the horse.
    切换动画(s.curAnimator.get(), s.armsState ? "武装骑马攻击" : "骑马攻击", 0, true);
  } else {
    s.播放动画(s.armsState ? "武装攻击" : "攻击", 0, true);
  }
}

void Hero::最近敌人() {
  溅射敌人_.clear();
  float splash = _士兵->溅射半径;
  float splash2 = splash * splash;
  float bestDistance = 0;
  GameObject* best = 近战::最近存活(单位快照::敌人().of(GameGlobal::敌人列表), position(),
                                    bestDistance, [&](const 列表单位& e, float d2) {
                                      if (d2 <= splash2) 溅射敌人_.emplace_back(e.object);
                                    });
  // With no one found the old target stays; 攻击检测 drops it in the same frame if it is dead.
  if (!best) return;
  当前敌人_ = best;
  // The target takes the full blow in 攻击触发 and must not take splash on top.
  std::erase_if(溅射敌人_, [best](const Ref<GameObject>& e) { return e.get() == best; });
}

void Hero::攻击触发() {
  士兵* s = _士兵.get();
  if (!当前敌人_ || !s) return;
  // The swing missed if its target walked off or died since: no splash either.
  GameObject* enemy = 挥击_.可命中(gameObject(), s->攻击距离);
  if (!enemy) return;
  if (s->是否溅射伤害 && !溅射敌人_.empty()) {
    float splash = s->攻击力 * s->溅射伤害百分比;
    // Indexed, with the size read again each pass, so a 受伤 receiver that changes the list cannot
    // leave a stale iterator.
    for (std::size_t i = 0; i < 溅射敌人_.size(); ++i) {
      if (GameObject* o = 溅射敌人_[i].get()) o->sendMessageUpwards("受伤", splash);
    }
    溅射敌人_.clear();
  }
  enemy->sendMessageUpwards("受伤", s->攻击力);
}

void Hero::创建攻击特效() {
  战斗::创建攻击特效(攻击特效节点, 攻击特效);
}

void Hero::受伤(float 伤害) {
  士兵* s = _士兵 ? _士兵.get() : getComponent<士兵>();
  // A blow that lands before 阵亡 has refilled the health cannot start a second death.
  if (!s || s->生命值 <= 0) return;
  if (s->ridingState) {
    // The mount takes the blows; the one that fells it leaves the hero on foot.
    // Kept at 0, not below: a mount's health never goes under nothing.
    s->horseHealth = std::max(0.0f, s->horseHealth - 伤害);
    // The excess is lost: 30 against a mount with 10 left fells it and costs the hero nothing.
    if (s->horseHealth <= 0) s->上下马(false);
  } else {
    s->生命值 -= 伤害;
  }
  if (s->生命值 <= 0) 阵亡(*s);
}

void Hero::阵亡(士兵& s) {
  s.摇杆抬起();
  // Copied before the load is zeroed below; 死亡 runs while both pairs still hold the amounts.
  s.死亡掉落金币 = s.金币;
  s.死亡掉落食物 = s.食物;
  engine::Log::info("主角阵亡, 掉落金币 " + std::to_string(s.金币) + " 食物 " +
                    std::to_string(s.食物));
  s.死亡();
  engine::Joystick* stick = joystick ? joystick.get() : 主角摇杆();
  if (stick) stick->setEnabled(false);
  invoke("恢复", 复活锁定秒数);
  s.回城();
  s.金币 = 0;
  s.食物 = 0;
  刷新模型();
  s.生命值 = s.最大生命值;
}

void Hero::恢复() {
  // The same choice as in 阵亡, so that the stick switched off there is the one switched on again.
  engine::Joystick* stick = joystick ? joystick.get() : 主角摇杆();
  if (stick) stick->setEnabled(true);
}

// [SECTION] Sound and tutorial

void Hero::跑步() {
  GameObject* node = 跑步音效节点.get();
  if (!node) return;
  node->setActive(true);
  if (auto* sound = node->getComponent<engine::AudioSource>(); sound && !sound->isPlaying()) {
    sound->play();
  }
}

void Hero::停止跑步() {
  if (GameObject* node = 跑步音效节点.get()) node->setActive(false);
}

void Hero::新手引导() {
  GameObject* arrow = 新手引导箭头.get();
  if (GameGlobal::当前角色.已完成新手引导) {
    UnitSignals::新手引导文本显示.emit("");
    if (arrow) arrow->setActive(false);
    return;
  }
  // Without an arrow the hint text is not sent either, though a finished tutorial clears it above
  // regardless.
  if (!arrow) return;
  UnitSignals::新手引导文本显示.emit(GameGlobal::新手引导提示());
  if (auto* pointer = arrow->getComponent<::新手引导箭头>()) {
    pointer->target = GameGlobal::新手引导箭头目标();
  }
}
