#pragma once
// The delivery zone of a resource building: the hero standing in it takes the stored food,
// ten units a second, up to his food carry cap. Caravans load at its position.
#include "workers/食物收货区.h"

class 资源建筑;

class 资源建筑收货区 : public 食物收货区 {
  ENGINE_COMPONENT(资源建筑收货区)
 public:
  engine::Ref<资源建筑> _资源建筑;  ///< its building, set in the scene

 protected:
  [[nodiscard]] int* 存量() const override;
};
