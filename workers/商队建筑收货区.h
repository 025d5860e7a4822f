#pragma once
// The delivery zone of a caravan building: the hero standing in it takes the food the
// caravans brought, ten units a second, up to his food carry cap.
#include "workers/食物收货区.h"

class 商队建筑;

class 商队建筑收货区 : public 食物收货区 {
  ENGINE_COMPONENT(商队建筑收货区)
 public:
  engine::Ref<商队建筑> _商队建筑;  ///< its building, set in the scene

 protected:
  [[nodiscard]] int* 存量() const override;
};
