#pragma once
// The purchase point of a closed land plot. It stays hidden until some open plot's centre
// lies within 42 units, so ground is bought only next to ground already held. Shown, it
// is locked (the lock panel: plots opened and plots required) until enough plots are open,
// and then for sale (the gold panel: gold still to pay), taking gold through its trigger.
#include "platform/reflect/Reflect.h"

class 地块;
class 地块触发器;

namespace engine::ui {
class UIPanel;
}

class 地块控制 : public engine::Component {
  ENGINE_COMPONENT(地块控制)
 public:
  /// How far an open plot's centre may lie for this point to be offered, world units.
  static constexpr float 显示距离 = 42.0f;

  engine::Ref<地块触发器> _地块触发器;        ///< its payment trigger
  engine::Ref<engine::ui::UIPanel> 金币限制;  ///< gold panel: "当前文本" = gold still to pay
  /// Lock panel: "当前文本" = plots opened, "上限文本" = plots required.
  engine::Ref<engine::ui::UIPanel> 地块限制;
  engine::Ref<地块> _地块;  ///< the plot it sells

  /// Shows the trigger and the right panel when an open plot lies close enough. Never
  /// hides anything: a lock panel once shown stays beside the gold panel shown later.
  void 检测显示();
  /// Fewer plots are open than the plot requires.
  [[nodiscard]] bool 锁定() const;

  void onStart() override;
  void onUpdate() override;
};
