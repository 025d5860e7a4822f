#pragma once
// The return-to-town countdown: while its object is active it fills its bar and, every
// 回城秒数, puts the hero back at his start point (the message "回城" to his unit) and
// starts counting again. The scene decides when it runs by showing or hiding its object.
#include "platform/reflect/Reflect.h"

namespace engine::ui {
class UIPanel;
}

class 回城 : public engine::Component {
  ENGINE_COMPONENT(回城)
 public:
  engine::Ref<engine::ui::UIPanel> 回城进度条;  ///< a panel whose root is a progress bar
  float 回城秒数 = 5;                           ///< seconds of one countdown

  void onStart() override;
  void onUpdate() override;

 private:
  float time = 0;  ///< seconds counted so far
};
