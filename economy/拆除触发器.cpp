/*
 * Opens the demolition dialog when the hero enters an armed spot, and turns a demolition into a
 * gold pickup. Leaving closes the dialog, clears the recorded building and arms the spot. A refund
 * disarms it, so the hero must step out before another entry counts.
 */
#include "economy/拆除触发器.h"

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/当前建筑.h"
#include "economy/拆除建筑界面.h"
#include "economy/金钱.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

ENGINE_REGISTER(拆除触发器, engine::Component) {
  ENGINE_FIELDS(t, _建筑, _金钱, 金钱模板);
  t.computed("可用", [](const 拆除触发器& d) { return d.可用(); });
  t.receiver("拆除", &拆除触发器::拆除);
}

void 拆除触发器::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player" || !可用_) return;
  // Recorded before the dialog opens, because its onStart picks the page from this building.
  当前建筑::当前兵营 = _建筑;
  GameGlobal::打开拆除建筑界面();
}

void 拆除触发器::onTriggerLeave(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  if (拆除建筑界面* dialog = 拆除建筑界面::Ptr.get()) dialog->关闭界面();
  当前建筑::当前兵营.reset();
  可用_ = true;
}

void 拆除触发器::拆除(int 金币) {
  金钱* refund = _金钱.get();
  if (!refund) {
    engine::Log::error(gameObject().path() + ": 拆除触发器没有退款的金钱, " + std::to_string(金币) +
                       " 金币没有退还");
  } else {
    refund->gameObject().setActive(true);
    refund->数值 = 金币;
    engine::GameObject& from = refund->gameObject();
    // Cleared before the copy is made, so a failed copy leaves it null for the check below; `from`
    // still gives the spare its position and parent.
    _金钱 = nullptr;
    if (engine::GameObject* copy = engine::SceneLoader::instantiate(金钱模板.path)) {
      copy->setPosition(from.position());
      copy->setParent(from.parent(), true);
      copy->name = "金钱";
      copy->setActive(false);
      if (auto* next = copy->getComponent<金钱>()) {
        next->数值 = 0;
        _金钱 = next;
      }
    }
    if (!_金钱)
      engine::Log::error(gameObject().path() + ": " + 金钱模板.path +
                         " 做不出金钱, 下次拆除没有退款");
  }
  可用_ = false;
}
