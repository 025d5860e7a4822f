#pragma once
// A gold pickup: lies in the field (placed, dropped by a harvest or a dying unit, released
// by a crate) until the hero comes within reach, then hands him what his cap leaves room
// for and stays with the rest.
#include "platform/reflect/Reflect.h"
#include "units/士兵.h"
#include "units/掉落物.h"

class 金钱 : public engine::Component, public 掉落物 {
  ENGINE_COMPONENT(金钱)
 public:
  void 设置数值(int n) override { 数值 = n; }
  int 数值 = 0;  ///< gold still held; a pickup of 0 or less is never collected

  /// Moves the pickup under the scene object "场景", at scale 1 and where it stands now,
  /// so that it outlives the object that released it (an airdrop crate).
  void 创建();

  void onUpdate() override;

 private:
  engine::Ref<士兵> target;  ///< the carrier last served
};
