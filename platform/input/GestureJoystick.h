#pragma once
// A gesture joystick: a pan gesture whose drag from where the thumb landed is the stick's
// deflection. While the thumb is down it reports that deflection to its move handlers
// every frame.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "platform/input/GestureRecognizer.h"
#include "platform/reflect/Reflect.h"

namespace engine {

class GestureJoystick : public Component {
  ENGINE_COMPONENT(GestureJoystick)
 public:
  using MoveHandler = std::function<void(GestureJoystick& script, const glm::vec2& amount)>;

  float radius = 120.0f;  ///< pixels of drag for full deflection

  void addMoveHandler(MoveHandler handler) { handlers_.push_back(std::move(handler)); }
  /// The pan gesture behind the stick, for confining it to a screen area.
  [[nodiscard]] const std::shared_ptr<PanGesture>& pan() const { return pan_; }
  /// Each axis -1..1, y up on the screen; zero while the thumb is away.
  [[nodiscard]] glm::vec2 amount() const;

  void onEnable() override;
  void onDisable() override;
  void onUpdate() override;

 private:
  // Made with the component, so a controller enabled before this component's creation
  // hook can already confine it.
  std::shared_ptr<PanGesture> pan_ = [] {
    auto p = std::make_shared<PanGesture>();
    p->simultaneousWithAll = true;
    return p;
  }();
  std::vector<MoveHandler> handlers_;
};

}  // namespace engine
