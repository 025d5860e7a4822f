#pragma once
// The layout of the base's world labels: the payment plates over the spots and the lock
// labels ("主城N级解锁"). Seen through the camera that draws the scene, a label that would
// cover a nearer one, the hero, the tutorial arrow or a HUD control is laid aside for the
// frame, and a lock label shows only where the main city's next level opens something:
// the others say nothing the next decision needs. Each plate runs it once a frame.
#include <glm/glm.hpp>
#include <vector>

namespace engine::ui {
class UIPanel;
}

namespace 标牌布局 {

/// A rectangle of the 750 x 1624 design screen (y down).
struct 框 {
  glm::vec2 min{0.0f}, max{0.0f};
  [[nodiscard]] bool 相交(const 框& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

/// Where a world panel shows on the design screen through the main camera; none when the
/// camera or the screen is missing or the panel is behind the camera.
[[nodiscard]] bool 屏幕框(const engine::ui::UIPanel& panel, 框& out);
/// The HUD's shown controls and counters on the design screen (full-screen backdrops aside),
/// added to `out`.
void 界面框(std::vector<框>& out);
[[nodiscard]] inline std::vector<框> 界面框() {
  std::vector<框> out;
  界面框(out);
  return out;
}
/// The world panels the layout manages that are shown now.
[[nodiscard]] std::vector<engine::ui::UIPanel*> 标牌();

/// Lays the labels out for this frame; a second call in the same frame does nothing.
void 每帧排布();

}  // namespace 标牌布局
