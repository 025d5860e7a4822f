#include "economy/食物.h"

ENGINE_REGISTER(食物, engine::Component) {
  t.field("数值", &食物::数值);
}
