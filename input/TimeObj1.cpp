/*
 * Exposes the delay as a field and destroys the object on End.
 */
#include "input/TimeObj1.h"

#include "platform/scene/World.h"

ENGINE_REGISTER(TimeObj1, engine::Component) {
  ENGINE_FIELDS(t, 销毁时间);
  t.callable("End", &TimeObj1::End);
}

void TimeObj1::End() {
  engine::World::get().destroy(&gameObject());
}
