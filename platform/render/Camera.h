#pragma once
// A camera on a scene object; the renderer draws through the active camera of highest
// depth. Looking along the object's forward (+Z) axis.
#include "platform/reflect/Reflect.h"

namespace engine {

class Camera : public Component {
  ENGINE_COMPONENT(Camera)
 public:
  float fieldOfView = 50.0f;  ///< vertical, degrees
  float nearClip = 0.3f;
  float farClip = 500.0f;
  int depth = 0;  ///< the highest active camera draws the scene

  /// The camera the scene is seen through: the active, enabled one of highest depth.
  [[nodiscard]] static Camera* main();
};

}  // namespace engine
