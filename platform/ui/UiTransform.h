#pragma once
// The placement of a UI node in its list's pixel space. UI nodes only move and scale (no
// rotation), so a point maps as p * scale + translate and rectangles stay upright.
#include <glm/glm.hpp>

namespace engine::ui {

struct UiTransform {
  glm::vec2 scale{1.0f};
  glm::vec2 translate{0.0f};

  [[nodiscard]] glm::vec2 apply(glm::vec2 p) const { return p * scale + translate; }
  /// The point in local space; only valid when neither scale is 0.
  [[nodiscard]] glm::vec2 inverse(glm::vec2 p) const { return (p - translate) / scale; }
  [[nodiscard]] bool invertible() const { return scale.x != 0.0f && scale.y != 0.0f; }

  /// This transform followed by a child's local one: the child sits at `position` and is
  /// scaled by `childScale` around its centre (`size` / 2).
  [[nodiscard]] UiTransform child(glm::vec2 position, glm::vec2 size, glm::vec2 childScale) const {
    glm::vec2 pivot = size * 0.5f;
    glm::vec2 localTranslate = position + pivot * (1.0f - childScale);
    return {childScale * scale, localTranslate * scale + translate};
  }
};

}  // namespace engine::ui
