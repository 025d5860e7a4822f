/*
 * Registers End by name for the delayed call that destroys the object.
 */
#include "input/TimeObj.h"

#include "platform/scene/World.h"

ENGINE_REGISTER(TimeObj, engine::Component) {
  t.callable("End", &TimeObj::End);
}

void TimeObj::End() {
  engine::World::get().destroy(&gameObject());
}
