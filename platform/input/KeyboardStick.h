#pragma once
// WASD and the arrow keys as the hero's joystick on the desktop: the held directions add up
// to a unit deflection, fed once a frame while no touch holds the stick. Each direction
// counts its keys, so W and the up arrow held together still hold after one comes up.
namespace engine {

class KeyboardStick {
 public:
  enum Direction { UP, DOWN, LEFT, RIGHT };

  void set(Direction direction, bool down);
  /// Forgets every held key (the window lost focus and will not see them come up).
  void clear();
  void apply(bool touchHolds);

 private:
  int keys_[4] = {0, 0, 0, 0};
  bool holding_ = false;
};

}  // namespace engine
