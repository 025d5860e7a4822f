#pragma once
// The payment bar standing over a build spot: a UI panel in the 3D scene whose root is a
// progress bar with the text child "资源数量". Each user sets the bar's maximum, value and
// text itself; before its first frame the bar tells its level control to refresh (the
// message "刷新数据" up from its parent), which is how a level first offers itself.
#include <memory>
#include <string>

#include "platform/reflect/Reflect.h"

namespace engine::ui {
class GComponent;
class GObject;
class GProgressBar;
}  // namespace engine::ui

class 资源进度条 : public engine::Component {
  ENGINE_COMPONENT(资源进度条)
 public:
  /// The root viewed as a progress bar; null until the bar's first frame, and the controls
  /// of the barracks, the forge and the stable wait for it before setting the bar up.
  engine::ui::GProgressBar* 进度条 = nullptr;
  engine::ui::GObject* 资源数量 = nullptr;  ///< the amount text; null when the panel lacks it

  /// The amount text as a plain decimal integer (nothing when there is no text).
  void 设置文本(int 数值);

  void onStart() override;
  /// Lays the world's labels out for the frame (once, whichever plate comes first).
  void onUpdate() override;

 private:
  std::shared_ptr<engine::ui::GComponent> _mainView;
};
