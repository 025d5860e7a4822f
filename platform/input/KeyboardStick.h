#pragma once
// WASD and the arrow keys as the hero's joystick on the desktop: the held directions add up
// to a unit deflection, fed once a frame while no touch holds the stick. Each direction
// counts its keys, so W and the up arrow held together still hold after one comes up.
#include <array>

namespace engine {

class KeyboardStick {
 public:
  enum Direction { UP, DOWN, LEFT, RIGHT };

  void set(Direction direction, bool down);
  /// Forgets every held key (the window lost focus and will not see them come up).
  void clear();
  void apply(bool touchHolds);
  /// The held count of each direction, for a recording of the session and its replay.
  [[nodiscard]] std::array<int, 4> held() const { return {keys_[0], keys_[1], keys_[2], keys_[3]}; }
  void setHeld(const std::array<int, 4>& held) {
    for (int d = 0; d < 4; ++d) keys_[d] = held[static_cast<std::size_t>(d)];
  }

 private:
  int keys_[4] = {0, 0, 0, 0};
  bool holding_ = false;
};

}  // namespace engine
