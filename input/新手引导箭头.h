#pragma once
// The tutorial arrow: a root that turns toward the current tutorial target on the ground
// and a child that points at it directly, shown only while the hero is still far from it.
#include "platform/reflect/Reflect.h"

class 新手引导箭头 : public engine::Component {
  ENGINE_COMPONENT(新手引导箭头)
 public:
  engine::Ref<engine::GameObject> target;  ///< set by the hero
  bool isRoot = true;
  engine::Ref<新手引导箭头> child;  ///< required on the root

  void onStart() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::GameObject> player;  ///< the hero, from the Lerp beside the root
};
