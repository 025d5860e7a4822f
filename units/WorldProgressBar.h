#pragma once
// A progress bar standing in the 3D scene: a value out of a maximum, drawn by scaling its
// child "bar" along x from the bar's left edge, and turned toward the camera about the
// vertical axis once everything has moved. The bar's logic reads only value and max, so a
// UI panel can take over the drawing later.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/reflect/Reflect.h"

class WorldProgressBar : public engine::Component {
  ENGINE_COMPONENT(WorldProgressBar)
 public:
  double value = 1;
  double max = 1;
  float width = 1.2f;                   ///< local width of the full bar
  engine::Ref<engine::GameObject> bar;  ///< the quad that shows the fill
  bool faceCamera = true;  ///< kept level and turned toward the camera after every frame

  void setValue(double v);
  void setMax(double m);
  /// value / max clamped to 0..1; 0 when max is not above 0.
  [[nodiscard]] float fillAmount() const;

  /// Shows or hides everything the bar draws; a hidden bar keeps its object and its value.
  void setShown(bool shown);
  [[nodiscard]] bool shown() const { return shown_; }
  /// Turns the bar about the vertical axis to face the main camera. Run after the frame's
  /// movement, so the turns of the unit it sits on never leave it askew.
  void turnToCamera();
  /// The same turn, for a camera whose world forward is already known: the form for the
  /// pass over every bar, which reads the camera once.
  void turnToCamera(const glm::vec3& cameraForward);

  void onStart() override;

 private:
  void redraw();
  bool shown_ = true;
  // What the last turn was made from and what it wrote. A bar whose camera, parent and own
  // rotation are as they were would be written the same bits again, so it is left alone:
  // most bars of a frame, with the camera still and the units standing.
  bool turned_ = false;
  bool seenParent_ = false;
  glm::vec3 seenForward_{0.0f};
  glm::quat seenParentRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::quat written_{1.0f, 0.0f, 0.0f, 0.0f};
};
