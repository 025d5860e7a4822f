#include "siege/AimArea.h"

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "platform/input/Joystick.h"
#include "siege/投石车.h"
#include "units/Hero.h"
#include "units/士兵.h"

ENGINE_REGISTER(AimArea, engine::Component) {
  ENGINE_FIELDS(t, aimImage);
}

namespace {
engine::Joystick* 摇杆() {
  GameInit* init = GameInit::Ptr.get();
  engine::Joystick* j = init ? init->joystickCtrl.get() : nullptr;
  return j ? j : engine::Joystick::Ptr.get();
}
}  // namespace

void AimArea::移动准星(const glm::vec3& world) {
  if (engine::GameObject* image = aimImage.get()) image->setPosition(world);
}

void AimArea::onPointerDown(const engine::PointerEvent& e) {
  if (GameGlobal::投石车已启动) 移动准星(e.world);
}

void AimArea::onPointerDrag(const engine::PointerEvent& e) {
  if (GameGlobal::投石车已启动) 移动准星(e.world);
}

void AimArea::onPointerUp(const engine::PointerEvent& e) {
  if (!GameGlobal::投石车已启动 || e.world == glm::vec3(0.0f)) return;
  移动准星(e.world);
  GameGlobal::aimPosition = e.world;
  GameInit* init = GameInit::Ptr.get();
  engine::GameObject* catapultObject = init ? init->投石车.get() : nullptr;
  if (投石车* catapult = catapultObject ? catapultObject->getComponent<投石车>() : nullptr) {
    catapult->ReadyToLaunch();
  }
  GameGlobal::投石车已启动 = false;
}

void AimArea::onEnable() {
  onUpdate();
}

void AimArea::onUpdate() {
  // Kept off every frame while armed: the hero's recovery after a death switches it back
  // on. Shown unarmed (the scene's first frame) the area leaves it alone.
  engine::Joystick* j = 摇杆();
  if (!GameGlobal::投石车已启动 || !j || !j->enabled()) return;
  j->release();
  j->setEnabled(false);
  关了摇杆_ = true;
}

void AimArea::onDisable() {
  if (!关了摇杆_) return;
  关了摇杆_ = false;
  engine::Joystick* j = 摇杆();
  // A dead hero's recovery gives the joystick back itself.
  Hero* hero = Hero::Ptr.get();
  if (j && !(hero && !士兵::存活(&hero->gameObject()))) j->setEnabled(true);
}
