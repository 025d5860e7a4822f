#include "siege/空投.h"

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "siege/SiegeSignals.h"
#include "units/掉落物.h"

ENGINE_REGISTER(空投, engine::Component) {
  ENGINE_FIELDS(t, 金钱);
}

void 空投::onTriggerEnter(engine::Collider& other) {
  if (other.gameObject().tag != "Player") return;
  SiegeSignals::补充令牌弹窗.emit(*this);
}

void 空投::设置金钱数量(int num) {
  // Off first: the crate cannot open the pop-up again while it is being removed.
  if (auto* box = getComponent<engine::BoxCollider>()) box->setEnabled(false);
  engine::GameObject* inside = 金钱.get();
  engine::Component* pickup = nullptr;
  if (inside) {
    for (const auto& c : inside->components()) {
      if (auto* drop = dynamic_cast<掉落物*>(c.get())) {
        drop->设置数值(num);
        pickup = c.get();
        break;
      }
    }
  }
  // The pickup is the economy's, beside the siege and unknown to it: it is let out through
  // its registered call "创建", which moves it into the field before the crate goes.
  const auto* release = pickup ? pickup->type().callable("创建") : nullptr;
  if (release)
    (*release)(*pickup);
  else
    engine::Log::error("空投 on " + gameObject().path() +
                       ": no gold pickup inside, the claim gives nothing");
  engine::World::get().destroy(&gameObject());
}
