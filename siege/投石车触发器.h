#pragma once
// The spot in the scene that offers the player's catapult: a body entering it asks the HUD
// for the catapult offer. It takes whatever body reaches it; the scene's layers and masks
// decide which can (the shipped scenes let only the hero in).
#include "platform/reflect/Reflect.h"

class 投石车触发器 : public engine::Component {
  ENGINE_COMPONENT(投石车触发器)
 public:
  void onTriggerEnter(engine::Collider& other) override;
};
