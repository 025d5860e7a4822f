#pragma once
// The screen: the root of every screen UI tree. It covers the visible part of the design
// canvas (see ScreenFit.h), so children laid out against it follow the real screen's
// shape. Pop-ups stay above the other children. Touches go to the UI first: pointerDown
// answers whether the UI took the touch, and the rest of the game sees only the others.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/ui/GComponent.h"
#include "platform/ui/ScreenFit.h"

namespace engine::ui {

class GRoot : public GComponent {
 public:
  static GRoot& inst();

  // [SECTION] Screen
  /// The canvas the UI is laid out for; the game sets 750 x 1624 (the default).
  void setDesignResolution(float width, float height);
  [[nodiscard]] glm::vec2 designResolution() const { return design_; }
  /// The real screen (or window) in pixels; the root takes the visible part of the canvas.
  void setScreenSize(glm::vec2 screenPixels);
  [[nodiscard]] const ScreenFit& fit() const { return fit_; }
  [[nodiscard]] glm::vec2 screenToDesign(glm::vec2 screenPixels) const {
    return fit_.toDesign(screenPixels);
  }

  // [SECTION] Children and pop-ups
  /// Adds under the pop-ups.
  void addChild(std::shared_ptr<GObject> child) override;
  void removeChild(GObject* child) override;
  /// Adds on top of everything, centred on the screen.
  void showPopup(std::shared_ptr<GObject> popup);
  /// Removes the pop-up; null removes the topmost one.
  void hidePopup(GObject* popup = nullptr);
  [[nodiscard]] bool hasAnyPopup() const;

  // [SECTION] Touch, in design pixels
  /// The topmost visible node at the point that takes touches (buttons, opaque nodes,
  /// nodes with a callback); null when the point is over nothing of the UI.
  [[nodiscard]] GObject* hitTest(glm::vec2 designPoint) const;
  /// A finger going down: the node hit gets its touch-down at once. A touch outside the
  /// topmost pop-up closes it instead. True when the UI took the touch.
  bool pointerDown(glm::vec2 designPoint);
  /// The finger lifted: a click when it is over the node it went down on. True when the
  /// touch was the UI's.
  bool pointerUp(glm::vec2 designPoint);
  /// The touch was taken away (the window lost focus): no click.
  void pointerCancel();
  [[nodiscard]] bool pressing() const { return !pressed_.expired(); }

  /// Removes every child and pop-up and forgets the screen size (a new run, a test).
  void reset();

 private:
  GRoot();
  GObject* topPopup() const;
  void setPressedLook(bool pressed);

  glm::vec2 design_{DESIGN_WIDTH, DESIGN_HEIGHT};
  glm::vec2 screen_{DESIGN_WIDTH, DESIGN_HEIGHT};
  ScreenFit fit_;
  std::vector<std::weak_ptr<GObject>> popups_;
  std::weak_ptr<GObject> pressed_;
};

}  // namespace engine::ui
