#include "input/TimeObj1.h"

#include "platform/scene/World.h"

ENGINE_REGISTER(TimeObj1, engine::Component) {
  t.field("销毁时间", &TimeObj1::销毁时间);
  t.callable("End", &TimeObj1::End);
}

void TimeObj1::End() {
  engine::World::get().destroy(&gameObject());
}
