/*
 * Keeps two lists for one camp: its bodies, gathered once at creation, and its minds, gathered
 * again when their activity version changes. A dead enemy's mind destroys itself while the body
 * stays, so the number of minds is the number of living enemies. onUpdate compares that number
 * with the bodies to run the countdown, call 复活 or remove the camp.
 */
#include "units/统计敌人数量.h"

#include "core/GameGlobal.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "units/士兵.h"
#include "units/敌方人工智能.h"

using engine::GameObject;

ENGINE_REGISTER(统计敌人数量, engine::Component) {
  t.computed("liveSoldiers", [](const 统计敌人数量& c) { return c.liveSoldiers; });
  t.computed("allSoldiers", [](const 统计敌人数量& c) { return c.allSoldiers; });
  ENGINE_FIELDS(t, 最大敌人数量, 敌人复活时间);
  t.computed("敌人数量", [](const 统计敌人数量& c) { return c.敌人数量(); });
}

// An inactive object ends the walk for its whole subtree, so bodies hidden at creation are not
// part of the camp.
void 统计敌人数量::收集(GameObject& o, bool withBodies) {
  if (!o.activeSelf()) return;
  if (withBodies) {
    if (auto* body = o.getComponent<士兵>()) {
      allSoldiers.emplace_back(body);
      auto* ai = o.getComponent<敌方人工智能>();
      配置列表_.push_back({body, ai ? ai->攻击音效 : engine::AssetPath{},
                           ai ? ai->攻击特效节点 : engine::Ref<GameObject>{},
                           ai ? ai->攻击特效 : engine::AssetPath{}});
    }
  }
  if (auto* ai = o.getComponent<敌方人工智能>()) liveSoldiers.emplace_back(ai);
  for (GameObject* child : o.children()) 收集(*child, withBodies);
}

void 统计敌人数量::onCreate() {
  allSoldiers.clear();
  liveSoldiers.clear();
  配置列表_.clear();
  收集(gameObject(), true);
  最大敌人数量 = static_cast<int>(allSoldiers.size());
}

void 统计敌人数量::onStart() {
  敌人复活时间 = GameGlobal::敌人复活时间;
}

void 统计敌人数量::onUpdate() {
  // The minds listed change only with the activity of minds: a battle's flashes do not
  // make the camp walk again.
  const std::uint64_t minds = engine::World::activityVersion(敌方人工智能::staticType());
  // counted_ forces the first count, since the starting 0 in countedAt_ could match the real
  // version.
  if (!counted_ || countedAt_ != minds) {
    liveSoldiers.clear();
    收集(gameObject(), false);
    counted_ = true;
    countedAt_ = minds;
  }
  int live = 敌人数量();
  // With 5 bodies, 1 to 4 living enemies run the countdown; at 5, or during battle, it pauses with
  // its remaining time.
  if (!GameGlobal::战斗中 && live > 0 && live < 最大敌人数量) {
    if (敌人复活时间 > 0) {
      敌人复活时间 -= engine::Time::deltaTime();
    } else {
      敌人复活时间 = GameGlobal::敌人复活时间;
      复活();
    }
  }
  if (live == 0) engine::World::get().destroy(&gameObject());
}

void 统计敌人数量::复活() {
  for (const 配置& c : 配置列表_) {
    士兵* body = c.body.get();
    // A body that still has its mind needs no second one.
    if (!body || body->getComponent<敌方人工智能>()) continue;
    // The new mind's onStart refills the body's health and puts it back in 敌人列表.
    auto* ai = body->gameObject().addComponent<敌方人工智能>();
    ai->攻击音效 = c.攻击音效;
    ai->攻击特效节点 = c.攻击特效节点;
    ai->攻击特效 = c.攻击特效;
    // The killing hit switched the agent off in 受伤, so it must be switched on again.
    if (auto* a = body->agent.get()) a->setEnabled(true);
    if (auto* nav = body->getComponent<engine::NavController>()) nav->setEnabled(true);
    liveSoldiers.emplace_back(ai);
  }
}
