#pragma once
// The bot's thumb on the joystick: it walks the hero to a point along a path around the
// obstacles (a grid over the ground, free where the hero's body fits, searched with A*),
// and lets go on arrival. A hero that stops making headway gets a fresh path over a freshly
// read ground; one that still cannot get there reports the goal unreachable.
#include <glm/glm.hpp>
#include <vector>

namespace autoplay {

class Steering {
 public:
  enum class State { Idle, Walking, Arrived, Blocked };

  /// Walks toward `goal` until within `within` of it (on the ground plane). Asking again
  /// for nearly the same goal keeps the path.
  void walkTo(glm::vec3 goal, float within);
  /// Lets go of the joystick and forgets the goal.
  void stop();
  /// Holds the joystick for this frame; called once before every frame.
  void frame(double clock);

  [[nodiscard]] State state() const { return state_; }
  [[nodiscard]] glm::vec3 goal() const { return goal_; }

 private:
  struct Grid {
    glm::vec2 origin{0.0f};
    int width = 0, depth = 0;
    std::vector<unsigned char> free;
    [[nodiscard]] bool inside(int x, int z) const;
    [[nodiscard]] bool ok(int x, int z) const;  ///< inside and free
    [[nodiscard]] glm::ivec2 cellOf(glm::vec2 p) const;
    [[nodiscard]] glm::vec2 centre(glm::ivec2 c) const;
  };
  void readGround(glm::vec2 from, glm::vec2 to);
  bool plan(glm::vec3 hero);
  [[nodiscard]] bool clearLine(glm::vec2 a, glm::vec2 b) const;
  void hold(glm::vec2 toward);
  void letGo();

  State state_ = State::Idle;
  glm::vec3 goal_{0.0f};
  float within_ = 1.0f;
  Grid grid_;
  double groundAt_ = -1e9;       ///< when the ground was read
  bool groundStale_ = true;      ///< read it again for the next plan (the hero got stuck)
  std::vector<glm::vec2> path_;  ///< waypoints still ahead, the last one the goal
  double checkAt_ = 0;           ///< when headway is measured next
  glm::vec3 checkFrom_{0.0f};
  int replans_ = 0;
  bool holding_ = false;
  double clock_ = 0;
};

}  // namespace autoplay
