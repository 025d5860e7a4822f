/*
 * Looks up the renderer once at start, then adds speed times frame time times direction to two
 * running offsets and writes them to its material.
 */
#include "input/UVScroll.h"

#include "platform/scene/Time.h"

ENGINE_REGISTER(UVScroll, engine::Component) {
  ENGINE_FIELDS(t, SpeedX, SpeedY, Direction);
  t.computed("material", [](const UVScroll& u) { return u.material; });
  t.computed("deltX", [](const UVScroll& u) { return u.deltX; });
  t.computed("deltY", [](const UVScroll& u) { return u.deltY; });
}

void UVScroll::onStart() {
  material = getComponent<engine::MeshRenderer>();
}

void UVScroll::onUpdate() {
  engine::MeshRenderer* renderer = material.get();
  if (!renderer) return;
  float dt = engine::Time::deltaTime();
  // The offset grows without bound; the texture wraps.
  deltX += SpeedX * dt * Direction;
  // With SpeedY 0.5, Direction -1 and a 0.02 s frame, deltY falls by 0.01.
  deltY += SpeedY * dt * Direction;
  renderer->material.textureOffset = glm::vec2(deltX, deltY);
}
