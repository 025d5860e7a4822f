#pragma once
// The base of the bars above a unit: every frame it shows one of the unit's values out of its
// maximum on the progress bar of its own object.
#include "platform/reflect/Reflect.h"
#include "units/WorldProgressBar.h"

class 士兵;

class 血条 : public engine::Component {
  ENGINE_COMPONENT(血条)
 public:
  engine::Ref<士兵> target;  ///< the unit whose value is shown
  engine::Ref<WorldProgressBar> 进度条;

  void onStart() override;
  void onUpdate() override;

 protected:
  [[nodiscard]] virtual float 显示值(const 士兵& unit) const = 0;
  [[nodiscard]] virtual float 最大值(const 士兵& unit) const = 0;

 private:
  engine::Ref<WorldProgressBar> _mainView;
};
