/*
 * Registers the GestureArea component with rect as its reflected field.
 */
#include "platform/input/GestureArea.h"

namespace engine {

ENGINE_REGISTER(GestureArea, Component) {
  ENGINE_FIELDS(t, rect);
}

}  // namespace engine
