#pragma once
// The title screen of the opening scene. Its one button starts the game by loading the
// first game scene, which replaces this one. Its screen is the UIPanel (mode Screen) on the
// same object.
#include <memory>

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
  std::shared_ptr<engine::ui::GComponent> _mainView;
};
