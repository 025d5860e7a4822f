#pragma once
// The capture zone of a resource building: the hero walking in claims the building. There
// is no price; leaving does nothing.
#include "platform/reflect/Reflect.h"

class 资源建筑;

class 资源建筑占领区 : public engine::Component {
  ENGINE_COMPONENT(资源建筑占领区)
 public:
  /// Its building; when the scene leaves it unset, the nearest one up the parent chain.
  engine::Ref<资源建筑> _资源建筑;

  void onTriggerEnter(engine::Collider& other) override;
};
