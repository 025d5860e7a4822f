#pragma once
// What the UI package hands to the renderer each frame: flat lists of rectangles, images
// and text runs, already laid out. Screen UI is in design-resolution pixels (750 x 1624,
// origin top left, y down); the renderer fits the design size to the real screen. Panels
// placed in the 3D scene come with their world transform and face the camera.
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine::ui {

inline constexpr float DESIGN_WIDTH = 750.0f;
inline constexpr float DESIGN_HEIGHT = 1624.0f;

enum class TextAlign { Left, Center, Right };

struct DrawCommand {
  enum class Kind { Rect, Image, Text };
  Kind kind = Kind::Rect;
  glm::vec2 position{0.0f};  ///< top left, in the list's pixel space
  glm::vec2 size{0.0f};
  glm::vec4 color{1.0f};  ///< multiplied by the element's alpha
  float cornerRadius = 0.0f;
  std::string image;       ///< asset path of an image (Kind::Image)
  std::string text;        ///< UTF-8, already translated (Kind::Text)
  float fontSize = 28.0f;  ///< pixel height of the line, in the list's space
  /// Horizontally within [position, position + size]; one line, centred vertically.
  TextAlign align = TextAlign::Left;
};

/// A UI panel placed in the scene (a health bar, a payment bar, a lock panel).
struct WorldPanel {
  glm::vec3 worldPosition{0.0f};      ///< the panel's centre
  float pixelsPerUnit = 100.0f;       ///< panel pixels per world unit
  glm::vec2 size{0.0f};               ///< panel pixels
  std::vector<DrawCommand> commands;  ///< in panel pixels, origin top left
};

struct DrawLists {
  /// Drawn last, on top, in order; mapped to the real screen by GRoot::inst().fit() (see
  /// ScreenFit.h). On screens of another shape than the canvas some commands lie outside
  /// 750 x 1624: they are meant to be seen.
  std::vector<DrawCommand> screen;
  std::vector<WorldPanel> panels;
};

/// Lays out every shown UI and collects what to draw this frame.
void collectDrawLists(DrawLists& out);

}  // namespace engine::ui
