#pragma once
// The word on the screen about saving: when the store plays unsaved (another window holds
// the record, a newer record was found, what is stored cannot be read or kept) or a save
// failed, a dark box near the top of the screen says so for a few seconds, in the player's
// language. Every scene has one (on the object of its screen); it shows the standing notice
// when the scene starts and every new one as it comes.
#include <memory>
#include <string>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

namespace engine::ui {
class GComponent;
}

class 存档提示 : public engine::Component {
  ENGINE_COMPONENT(存档提示)
 public:
  static constexpr double 显示秒数 = 8;  ///< unscaled seconds a notice stays

  // Where the box goes on its screen, in design pixels, clear of that screen's own items.
  float 宽度 = 560;  ///< the box's width
  float 左边 = -1;   ///< from the screen's left edge; below 0: centred
  float 距顶 = 300;  ///< from the screen's top edge (used when 距底 is below 0)
  float 距底 = -1;   ///< from the screen's bottom edge, for a screen laid out from there

  void onStart() override;
  void onUpdate() override;
  void onDestroy() override;

  /// Shows the text (a translation key) from now on for 显示秒数; empty hides the box.
  void 显示(const std::string& text);
  [[nodiscard]] bool 显示中() const { return 剩余秒数_ > 0; }

 private:
  void 隐藏();

  std::shared_ptr<engine::ui::GComponent> 框_;
  double 剩余秒数_ = 0;
  engine::ScopedConnection 连接_;
};
