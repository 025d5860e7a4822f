#pragma once
// The collection step that the gold and food pickups share: a pickup within reach of the
// hero hands him as much of its amount as his cap leaves room for, all in one frame, and a
// copy of one of his stack items flies onto his back; the hero redraws his stacks when it
// lands. Pickups test their distance to the hero every frame instead of using trigger
// volumes, so a waiting pickup costs one distance test and allocates nothing.
#include "platform/reflect/Reflect.h"
#include "units/Hero.h"
#include "units/士兵.h"

namespace 拾取 {

/// World units from the hero within which a pickup is collected.
inline constexpr float 拾取距离 = 3.0f;
/// Seconds the stack item copy takes to fly onto the hero's back.
inline constexpr float 飞行时间 = 0.2f;

/// What differs between the gold and the food pickup.
struct 种类 {
  int 士兵::*资源;                ///< the carried amount (士兵::金币 or 士兵::食物)
  int 上限;                       ///< the carry cap
  engine::AssetPath Hero::*模板;  ///< the stack item the flying copy is made from
};

/// One frame of collection for the pickup `self` holding `数值`; `target` remembers the
/// carrier. When `数值` reaches 0 the pickup's object is destroyed.
void 收集(engine::Component& self, int& 数值, engine::Ref<士兵>& target, const 种类& kind);

}  // namespace 拾取
