#pragma once
// A tutorial zone: the hero walking into it reports the tutorial step it stands for, the
// first gold ("新手金币", step 0) or the first food ("新手食物", step 3), every time.
#include <string>

#include "platform/reflect/Reflect.h"

class 新手资源 : public engine::Component {
  ENGINE_COMPONENT(新手资源)
 public:
  std::string 资源名称;  ///< "新手金币" or "新手食物"; any other name reports nothing

  void onTriggerEnter(engine::Collider& other) override;
};
