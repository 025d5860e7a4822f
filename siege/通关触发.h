#pragma once
// A stage-clear marker: it only hides its effect node when the scene starts. Its 触发关卡
// names a stage for the scene's designer; nothing reads it.
#include <string>

#include "platform/reflect/Reflect.h"

class 通关触发 : public engine::Component {
  ENGINE_COMPONENT(通关触发)
 public:
  engine::Ref<engine::GameObject> 特效节点;  ///< hidden before the first frame
  std::string 触发关卡;                      ///< kept for the scene; nothing reads it

  void onStart() override;
};
