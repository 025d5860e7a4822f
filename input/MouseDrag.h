#pragma once
// Drags a panel in the scene while the primary pointer is held: the pointer's sideways
// motion moves it along world x, its vertical screen motion along world z.
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

class MouseDrag : public engine::Component {
  ENGINE_COMPONENT(MouseDrag)
 public:
  engine::Ref<engine::GameObject> tfOriginPanel;  ///< the node that is dragged

  void onStart() override;
  void onUpdate() override;

  /// The world point under a screen point (design pixels, origin top left), at the
  /// panel's depth in front of the main camera.
  [[nodiscard]] static glm::vec3 MyScreenPointToWorldPoint(const glm::vec2& screen,
                                                           const engine::GameObject& panel);

 private:
  glm::vec3 startPos{0.0f};
  glm::vec3 endPos{0.0f};
  glm::vec3 offset{0.0f};
};
