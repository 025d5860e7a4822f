#pragma once
// Sits on the catapult's arm beside its animator and passes the attack clip's "Launch"
// up to the catapult: the arm swings on its own, so the throw's pose does not tilt the
// catapult's body or the shot made under it.
#include "platform/reflect/Reflect.h"

class 投石车发射传导 : public engine::Component {
  ENGINE_COMPONENT(投石车发射传导)
 public:
  void Launch();
};
