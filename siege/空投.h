#pragma once
// An opened supply crate on the ground. The hero touching it opens the HUD's supply pop-up;
// a claim sets the gold of the pickup inside, lets the pickup out into the field and
// removes the crate.
#include "platform/reflect/Reflect.h"

class 空投 : public engine::Component {
  ENGINE_COMPONENT(空投)
 public:
  /// The gold pickup inside (an object carrying a 金钱, worth 0 until a claim).
  engine::Ref<engine::GameObject> 金钱;

  void onTriggerEnter(engine::Collider& other) override;

  /// The claim: the pickup becomes worth num gold and lies in the field; the crate goes.
  void 设置金钱数量(int num);
};
