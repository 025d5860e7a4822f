#pragma once
// Small units for the units' tests: a friendly soldier, an enemy and a hero built from
// fixture templates, with animators whose attack clip hits a quarter second in.
#include <glm/glm.hpp>
#include <string>

#include "platform/input/Joystick.h"
#include "platform/scene/GameObject.h"
#include "tests/support/TestWorld.h"
#include "units/士兵.h"
#include "units/统计敌人数量.h"

class UnitTest : public TestWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// A copy of "Prefab/测试/<name>" (兵, 敌, 主角) at a position, under a parent.
  engine::GameObject* spawn(const std::string& name, glm::vec3 at,
                            engine::GameObject* parent = nullptr);
  /// Gives a camp root whose enemies are in place its counter (it counts them at once).
  统计敌人数量& arm(engine::GameObject& campRoot);
  /// A scene joystick wired to the hero the way the shipped scene wires it.
  engine::Joystick* joystickFor(engine::GameObject& hero);

  static 士兵& unit(engine::GameObject* o) { return *o->getComponent<士兵>(); }
  static std::string anim(engine::GameObject* o);
  /// Steps frames until the condition holds or the time runs out; whether it held.
  template <class F>
  bool stepUntil(F&& done, double seconds, double dt = 1.0 / 60.0) {
    for (double t = 0; t < seconds; t += dt) {
      if (done()) return true;
      world().step(dt);
    }
    return done();
  }
};
