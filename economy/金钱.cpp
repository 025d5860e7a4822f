#include "economy/金钱.h"

ENGINE_REGISTER(金钱, engine::Component) {
  t.field("数值", &金钱::数值);
}
