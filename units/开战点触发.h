#pragma once
// The battle line in front of the enemy camp: the hero stepping in with at least one living
// soldier of his own is offered the battle button; stepping out takes it away. Soldiers made
// while he stands inside do not offer it: only the moment of entry counts.
#include "platform/reflect/Reflect.h"

class 开战点触发 : public engine::Component {
  ENGINE_COMPONENT(开战点触发)
 public:
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerLeave(engine::Collider& other) override;
};
