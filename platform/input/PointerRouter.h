#pragma once
// Where a touch or a mouse button goes. The UI sees it first and keeps what it takes. The
// rest goes to the game's gesture recognizers and, in the lower part of the screen, to the
// hero's joystick; elsewhere a ray from the camera picks the collider whose object's
// components get the pointer hooks. A pointer keeps the owners it went down on until it
// comes up.
#include <glm/glm.hpp>
#include <map>
#include <vector>

#include "platform/input/JoystickTouch.h"
#include "platform/scene/GameObject.h"

namespace engine {

enum class PointerPhase { DOWN, MOVE, UP };

struct PointerSample {
  int id = 0;  ///< touch identifier; the mouse is 0
  PointerPhase phase = PointerPhase::DOWN;
  glm::vec2 screen{0.0f};  ///< framebuffer pixels, origin top left
};

class PointerRouter {
 public:
  /// Touches below this fraction of the screen's height drive the joystick.
  static constexpr float JOYSTICK_ZONE_TOP = 0.4f;

  /// The framebuffer's size; the UI's fit of the design canvas follows it.
  void setScreen(glm::vec2 framebufferPixels);
  void handle(const PointerSample& sample);
  /// Lets go of every pointer without clicks (the window lost focus, the page was hidden).
  void cancelAll();

  [[nodiscard]] const JoystickTouch& joystick() const { return joystick_; }

  /// A pointer down that a scene load leaves as it was: on the joystick, or on nothing.
  struct Held {
    int id = 0;
    bool joystick = false;
    bool gestures = false;  ///< the gesture system saw it go down
    glm::vec2 design{0.0f};
  };
  /// The pointers down, when none is held by the UI or a world object (whose state is the
  /// scene's); false otherwise.
  [[nodiscard]] bool heldPointers(std::vector<Held>& out) const;
  /// Takes up pointers as heldPointers() gave them, the joystick's with its base and knob.
  void resume(const std::vector<Held>& held, glm::vec2 joystickBase, glm::vec2 joystickKnob);

 private:
  enum class Owner { NONE, UI, JOYSTICK, WORLD };
  struct Capture {
    Owner owner = Owner::NONE;
    bool gestures = false;  ///< the gesture system saw it go down
    Ref<GameObject> target;
    glm::vec3 world{0.0f};
    glm::vec2 design{0.0f};
  };

  void down(Capture& c, const PointerSample& s);
  void move(Capture& c, const PointerSample& s);
  void up(Capture& c, const PointerSample& s, bool cancelled);
  /// Where the pointer's ray meets the captured object now, or the last such point.
  [[nodiscard]] glm::vec3 worldPoint(const Capture& c, glm::vec2 screen) const;

  glm::vec2 screen_{0.0f};
  JoystickTouch joystick_;
  std::map<int, Capture> captures_;
};

}  // namespace engine
