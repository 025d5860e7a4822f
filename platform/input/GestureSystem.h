#pragma once
// The gesture system: the recognizers that want touches, the screen areas that confine
// them, and the primary pointer. The front ends feed touches between frames; the system
// lives on a scene object of its own, made on first use, so "does it still exist" can be
// asked through Ptr after a scene has gone.
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/input/GestureArea.h"
#include "platform/input/GestureRecognizer.h"
#include "platform/reflect/Reflect.h"

namespace engine {

class GestureSystem : public Component {
  ENGINE_COMPONENT(GestureSystem)
 public:
  static inline Ref<GestureSystem> Ptr;
  /// The live system, made with its own scene object when there is none.
  static GestureSystem& instance();

  glm::vec2 screenSize{750.0f, 1624.0f};  ///< design resolution, pixels

  void add(const std::shared_ptr<GestureRecognizer>& gesture);
  void remove(const std::shared_ptr<GestureRecognizer>& gesture);
  [[nodiscard]] bool has(const GestureRecognizer& gesture) const;
  /// Offers the gesture only touches that start inside the area.
  void setMask(const std::shared_ptr<GestureRecognizer>& gesture, Ref<GestureArea> area);
  void clearMask(const GestureRecognizer& gesture);
  [[nodiscard]] GestureArea* maskOf(const GestureRecognizer& gesture) const;

  // Touches in design pixels, origin top left; fed between frames.
  void touchDown(int id, const glm::vec2& at);
  void touchMove(int id, const glm::vec2& at);
  void touchUp(int id, const glm::vec2& at);

  /// The primary pointer (the first touch held) went down before this frame.
  [[nodiscard]] bool pointerWentDown() const;
  [[nodiscard]] bool pointerHeld() const { return primary_ >= 0; }
  [[nodiscard]] glm::vec2 pointerPosition() const { return pointer_; }

  void onCreate() override;
  void onUpdate() override;

 private:
  struct Mask {
    std::weak_ptr<GestureRecognizer> gesture;
    Ref<GestureArea> area;
  };
  struct Owner {
    int touch;
    std::weak_ptr<GestureRecognizer> gesture;
  };
  template <class F>
  void forOwners(int id, F&& fn);

  std::vector<std::shared_ptr<GestureRecognizer>> gestures_;
  std::vector<Mask> masks_;
  std::vector<Owner> owners_;  ///< which gestures took which touch
  int primary_ = -1;
  glm::vec2 pointer_{0.0f};
  long downFrame_ = -1;
};

}  // namespace engine
