#include "platform/input/GestureArea.h"

namespace engine {

ENGINE_REGISTER(GestureArea, Component) {
  t.field("rect", &GestureArea::rect);
}

}  // namespace engine
