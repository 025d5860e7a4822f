#pragma once
// The navigation step: every active, enabled NavAgent walks toward its target, keeping
// clear of the other agents' NavController bodies and of static NavObstacles. Registered
// as the world's "navigation" system, before physics; what it keeps between steps (who
// takes part, the obstacles' shapes, the last step) is its own.
#include <memory>

namespace engine {
namespace nav {
struct StepState;
}

class NavSystem {
 public:
  NavSystem();
  ~NavSystem();
  NavSystem(const NavSystem&) = delete;
  NavSystem& operator=(const NavSystem&) = delete;

  /// Steps the world's navigation system.
  static void step(float dt);

  /// One step of this system's crowd.
  void run(float dt);
  /// Forgets what it keeps of the world's objects, after the world was reset.
  void forget();

 private:
  std::unique_ptr<nav::StepState> state_;
};

}  // namespace engine
