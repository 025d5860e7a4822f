#pragma once
// The move query for units that are moved by hand rather than by an agent (the hero on the
// joystick): a step on the ground that stops at the walkable area's edge and slides along
// static obstacles and the bodies of other units, the same blockers the agents keep to.
#include <glm/glm.hpp>

namespace engine {

class GameObject;

/// Where a disc of `radius` ends up that sets out from `from` toward `to` (the height is
/// kept): blocked by NavObstacles and NavController bodies (not those on `self`, nor those
/// that give way), held on the NavAreas, sliding along whatever it meets. The bodies below
/// `self` (a mount's head) are carried along as they stand around it and are held the same.
[[nodiscard]] glm::vec3 navMove(const GameObject* self, glm::vec3 from, glm::vec3 to, float radius);

/// The body radius that the move query uses for an object: its NavController's, else its
/// NavAgent's, else 0.
[[nodiscard]] float navBodyRadius(const GameObject& o);

}  // namespace engine
