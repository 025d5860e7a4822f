/*
 * Exposes camera settings to scene data and picks the camera to draw through.
 */
#include "platform/render/Camera.h"

#include "platform/scene/World.h"

namespace engine {

ENGINE_REGISTER(Camera, Component) {
  ENGINE_FIELDS(t, fieldOfView, nearClip, farClip, depth);
}

Camera* Camera::main() {
  Camera* best = nullptr;
  World::get().forEachObjectOfType<Camera>([&](Camera* c) {
    // The strict comparison keeps the first camera visited when depths tie.
    if (c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  });
  return best;
}

}  // namespace engine
