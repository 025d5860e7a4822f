#include "economy/金钱.h"

ENGINE_REGISTER(金钱, engine::Component) {
  ENGINE_FIELDS(t, 数值);
}
