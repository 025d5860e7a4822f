#pragma once
// A progress bar standing in the 3D scene: a value out of a maximum, drawn by scaling its
// child "bar" along x from the bar's left edge, and turned toward the camera about the vertical
// axis. The bar's logic reads only value and max, so a UI panel can take over the drawing later.
#include "platform/reflect/Reflect.h"

class WorldProgressBar : public engine::Component {
  ENGINE_COMPONENT(WorldProgressBar)
 public:
  double value = 1;
  double max = 1;
  float width = 1.2f;                   ///< local width of the full bar
  engine::Ref<engine::GameObject> bar;  ///< the quad that shows the fill
  bool faceCamera = true;

  void setValue(double v);
  void setMax(double m);
  /// value / max clamped to 0..1; 0 when max is not above 0.
  [[nodiscard]] float fillAmount() const;

  void onStart() override;
  void onUpdate() override;

 private:
  void redraw();
};
