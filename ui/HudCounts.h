#pragma once
// A stand-in for the HUD until the full one comes: takes the sound-effect source as the HUD
// does, puts the HUD screen "UI_Game" on the screen root, shows the hero's carried gold
// and food in it every frame, and shows the tutorial hint the hero sends. The hero is the
// object tagged "Player".
#include <memory>
#include <string>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"
#include "units/士兵.h"

namespace engine::ui {
class GComponent;
class GObject;
}  // namespace engine::ui

class HudCounts : public engine::Component {
  ENGINE_COMPONENT(HudCounts)
 public:
  [[nodiscard]] engine::ui::GComponent* view() const { return _mainView.get(); }

  void onStart() override;
  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  士兵* 主角士兵();
  /// Shows the hint in the tutorial box; no hint, no box. Once the tutorial is over the box
  /// stays hidden for the rest of the scene.
  void 新手引导文本显示(const std::string& 文本);

  std::shared_ptr<engine::ui::GComponent> _mainView;
  engine::ui::GObject* 金币文本 = nullptr;
  engine::ui::GObject* 食物文本 = nullptr;
  engine::ui::GObject* 新手引导 = nullptr;  ///< the tutorial box
  engine::ui::GObject* 引导文本 = nullptr;  ///< its text
  bool 引导结束_ = false;
  engine::ScopedConnection 引导连接_;
  engine::Ref<士兵> _士兵;
};
