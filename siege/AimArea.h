#pragma once
// The touch surface of the catapult's aim, seen through the aim camera. While the catapult
// is armed, a finger down or dragging moves the aim marker under it, and lifting it there
// fixes the aim point and hands over to the catapult. A release that hit nothing keeps the
// catapult armed.
//
// While it is shown it holds the hero's joystick switched off: the pointer router gives
// the lower screen to the joystick first, and an aim there must not walk the hero.
#include "platform/reflect/Reflect.h"

class AimArea : public engine::Component {
  ENGINE_COMPONENT(AimArea)
 public:
  engine::Ref<engine::GameObject> aimImage;  ///< the aim marker, moved to the finger

  void onPointerDown(const engine::PointerEvent& e) override;
  void onPointerDrag(const engine::PointerEvent& e) override;
  void onPointerUp(const engine::PointerEvent& e) override;
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void 移动准星(const glm::vec3& world);
  bool 关了摇杆_ = false;  ///< this area switched the joystick off and owes it back
};
