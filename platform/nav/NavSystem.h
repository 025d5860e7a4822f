#pragma once
// The navigation step: every active, enabled NavAgent walks toward its target, keeping
// clear of the other agents' NavController bodies and of static NavObstacles. Registered
// as the world's "navigation" system, before physics.
namespace engine {

class NavSystem {
 public:
  static void step(float dt);
};

}  // namespace engine
