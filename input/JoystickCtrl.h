#pragma once
// Moves up to two scene objects on the ground plane with gesture joysticks, each with a
// tap recognizer beside it, confined to its screen area.
#include <glm/glm.hpp>
#include <memory>

#include "platform/input/GestureArea.h"
#include "platform/input/GestureJoystick.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/reflect/Reflect.h"

class JoystickCtrl : public engine::Component {
  ENGINE_COMPONENT(JoystickCtrl)
 public:
  engine::Ref<engine::GestureJoystick> JoystickScript;
  engine::Ref<engine::GestureJoystick> JoystickScript2;  ///< may be empty
  engine::Ref<engine::GameObject> Mover;
  engine::Ref<engine::GameObject> Mover2;  ///< may be empty
  engine::Ref<engine::GestureArea> Mask1;  ///< may be empty
  engine::Ref<engine::GestureArea> Mask2;  ///< may be empty
  float Speed = 250;                       ///< world units per second at full deflection

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  /// Moves the object of the calling joystick by its deflection for this frame.
  void JoystickExecuted(engine::GestureJoystick& script, const glm::vec2& amount);

  [[nodiscard]] const std::shared_ptr<engine::TapGesture>& tapGesture() const { return tap1_; }
  [[nodiscard]] const std::shared_ptr<engine::TapGesture>& tapGesture2() const { return tap2_; }

 private:
  void TapGestureFired(engine::GestureRecognizer& /*gesture*/) {}
  [[nodiscard]] std::shared_ptr<engine::TapGesture> 新轻点();

  std::shared_ptr<engine::TapGesture> tap1_;
  std::shared_ptr<engine::TapGesture> tap2_;
};
