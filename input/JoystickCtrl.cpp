/*
 * Turns the deflection of up to two on-screen joysticks into steps of scene objects along world x
 * and z. Creation hooks one shared move handler to both sticks. Enabling builds tap recognizers
 * and confines them and the sticks' pans to touch areas, and disabling takes them out of the
 * gesture system again.
 */
#include "input/JoystickCtrl.h"

#include "platform/input/GestureSystem.h"
#include "platform/scene/Time.h"

using engine::GestureSystem;

ENGINE_REGISTER(JoystickCtrl, engine::Component) {
  ENGINE_FIELDS(t, JoystickScript, JoystickScript2, Mover, Mover2, Mask1, Mask2, Speed);
}

void JoystickCtrl::onCreate() {
  // Through a handle, so a joystick that outlives this component calls nothing.
  auto handler = [self = engine::Ref<JoystickCtrl>(this)](engine::GestureJoystick& script,
                                                          const glm::vec2& amount) {
    if (JoystickCtrl* ctrl = self.get()) ctrl->JoystickExecuted(script, amount);
  };
  if (auto* first = JoystickScript.get()) first->addMoveHandler(handler);
  if (auto* second = JoystickScript2.get()) second->addMoveHandler(handler);
}

std::shared_ptr<engine::TapGesture> JoystickCtrl::新轻点() {
  auto tap = std::make_shared<engine::TapGesture>();
  tap->resetOnEndOrFail = true;
  tap->stateHandler = [self = engine::Ref<JoystickCtrl>(this)](engine::GestureRecognizer& g) {
    if (JoystickCtrl* ctrl = self.get()) ctrl->TapGestureFired(g);
  };
  tap->simultaneousWithAll = true;
  return tap;
}

void JoystickCtrl::onEnable() {
  GestureSystem& system = GestureSystem::instance();
  tap1_ = 新轻点();
  system.add(tap1_);
  if (Mask1 && JoystickScript) {
    system.setMask(JoystickScript->pan(), Mask1);
    system.setMask(tap1_, Mask1);
  }
  // The second tap exists only when mover, area and stick are all set, so tap2_ can be null.
  if (Mover2 && Mask2 && JoystickScript2) {
    tap2_ = 新轻点();
    system.add(tap2_);
    system.setMask(JoystickScript2->pan(), Mask2);
    system.setMask(tap2_, Mask2);
  }
}

void JoystickCtrl::onDisable() {
  // Ptr may be null here; then there is nothing to unregister from.
  GestureSystem* system = GestureSystem::Ptr.get();
  if (!system) return;
  system->remove(tap1_);
  if (Mask1 && JoystickScript && JoystickScript->pan()) system->clearMask(*JoystickScript->pan());
  if (tap2_) system->remove(tap2_);
  if (Mover2 && Mask2 && JoystickScript2 && JoystickScript2->pan()) {
    system->clearMask(*JoystickScript2->pan());
  }
}

void JoystickCtrl::JoystickExecuted(engine::GestureJoystick& script, const glm::vec2& amount) {
  // The caller is told apart by address: any stick other than JoystickScript moves Mover2.
  engine::GameObject* moved = &script == JoystickScript.get() ? Mover.get() : Mover2.get();
  if (!moved) return;
  float step = Speed * engine::Time::deltaTime();
  glm::vec3 p = moved->position();
  // Height stays as it is. At Speed 250 and a 0.02 s frame, an amount of (1, 0) adds 5 to x.
  moved->setPosition(glm::vec3(p.x + amount.x * step, p.y, p.z + amount.y * step));
}
