#pragma once
// The drain routine "吸取资源" that every payment trigger of the game shares: a trigger
// volume that takes the hero's unit as its carrier while he stands in it and, every 0.1 s
// from its first frame on (the first call at once), moves at most one unit of gold or food
// between the carrier and its own count. What it takes, the limit, the sound, the bar and
// the completion are each trigger's own: it overrides 吸取资源 and, where it reacts to the
// hero stepping in or out, 玩家进入 and 玩家离开.
#include "platform/reflect/Reflect.h"
#include "units/士兵.h"

namespace engine {
class Collider;
}

class 支付触发器 : public engine::Component {
  ENGINE_COMPONENT(支付触发器)
 public:
  /// One drain call: called by name every 0.1 s, whether or not anyone stands inside.
  virtual void 吸取资源() = 0;

  /// Starts the repeating drain; a subclass that looks up its owner here calls this one.
  void onStart() override;
  void onTriggerEnter(engine::Collider& other) final;
  void onTriggerLeave(engine::Collider& other) final;
  /// A spot hidden under the hero ends his stay: the engine sends no "leave" then, and the
  /// drain, which goes on while the spot is hidden, must not take from him unseen. Shown
  /// again, the spot gets a new "enter".
  void onDisable() final;

 protected:
  /// A body tagged "Player" stepped in; by default its unit becomes the carrier.
  virtual void 玩家进入(士兵& 单位) { target = &单位; }
  /// A body tagged "Player" stepped out; by default the carrier is dropped.
  virtual void 玩家离开() { target = nullptr; }

  /// Moves one unit from the carrier's goods (its 金币 or 食物) into `存量` and tells the
  /// carrier to redraw (its 刷新数据). False, and nothing moved, when there is no carrier
  /// or it has none of that resource.
  bool 收取一个(int 士兵::*资源, int& 存量);
  /// The other way: moves one unit out of `存量` into the carrier's goods and tells it to
  /// redraw. False, and nothing moved, when there is no carrier, the store is empty or the
  /// carrier already holds `上限` (the carry cap) or more.
  bool 交付一个(int 士兵::*资源, int 上限, int& 存量);

  engine::Ref<士兵> target;  ///< the carrier: the hero's unit while he stands inside

 private:
  bool 玩家在内_ = false;  ///< the hero stands inside (with or without being the carrier)
};
