#pragma once
// A food pickup: collected like the gold pickup, except that one holding nothing is still
// taken (with its flying copy and sound) whenever the hero is near and not full.
#include "platform/reflect/Reflect.h"
#include "units/士兵.h"
#include "units/掉落物.h"

class 食物 : public engine::Component, public 掉落物 {
  ENGINE_COMPONENT(食物)
 public:
  void 设置数值(int n) override { 数值 = n; }
  int 数值 = 0;  ///< food still held

  void onUpdate() override;

 private:
  engine::Ref<士兵> target;  ///< the carrier last served
};
