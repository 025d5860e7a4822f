#pragma once
// The title screen of the opening scene. Its start button begins the game by loading the
// first game scene, which replaces this one. When a scene's progress is stored, a continue
// button beside it loads that scene and restores it, and the start button becomes a new
// game, which asks once (on the hint line) before it clears the progress; the player record
// and its generals stay. Its screen is the UIPanel (mode Screen) on the same object.
#include <memory>
#include <string>

#include "platform/reflect/Reflect.h"

namespace engine::ui {
class GComponent;
}

class UI_Login : public engine::Component {
  ENGINE_COMPONENT(UI_Login)
 public:
  static constexpr const char* 首个场景 = "Game_1";  ///< where the start button leads

  void onStart() override;

  [[nodiscard]] engine::ui::GComponent* mainView() const { return _mainView.get(); }

 private:
  /// Shows the continue button and the new game beside it, when progress is stored.
  void 布置继续(const std::string& 场景);

  std::shared_ptr<engine::ui::GComponent> _mainView;
  bool 已确认新游戏_ = false;  ///< the new game was tapped once and asked
};
