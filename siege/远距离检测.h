#pragma once
// A field resource's proximity display: a node shown while the hero stands near a resource
// that can still be harvested. It sits on a child of the resource, with a trigger volume of
// its own wider than the resource's, and is the resource's 远程采集节点: the resource tells
// it to hide when harvested and to show when it grows back, hero near or not.
#include "platform/reflect/Reflect.h"

class 远距离检测 : public engine::Component {
  ENGINE_COMPONENT(远距离检测)
 public:
  engine::Ref<engine::GameObject> 控制节点;  ///< the node shown and hidden

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerLeave(engine::Collider& other) override;

  void 显示节点();
  void 隐藏节点();
};
