#include "economy/食物.h"

ENGINE_REGISTER(食物, engine::Component) {
  ENGINE_FIELDS(t, 数值);
}
