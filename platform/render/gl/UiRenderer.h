#pragma once
// Draws the UI package's draw lists: the screen list on top of everything through the
// design-resolution fit, and the scene's panels as billboards facing the camera. Every
// command becomes quads in one batch that breaks only when an image changes.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "platform/render/gl/CameraView.h"
#include "platform/render/gl/ImageCache.h"
#include "platform/render/gl/ShaderProgram.h"
#include "platform/render/gl/TextLayout.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiDrawList.h"

namespace engine::gl {

class UiRenderer {
 public:
  UiRenderer() = default;
  UiRenderer(const UiRenderer&) = delete;  // the text layout points into the atlas it holds
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Starts the program and uploads the atlas; finish() before the first draw. Without an
  /// atlas the UI still draws, only its texts are left out.
  void start(std::optional<GlyphAtlas> atlas);
  /// Puts a fuller atlas in place of the one the UI started with (the web build starts
  /// with the title screen's glyphs only).
  void replaceAtlas(GlyphAtlas atlas);
  /// Waits for the program; false (logged) when the GL context cannot run it.
  bool finish();
  /// Both return the number of draw calls made.
  int drawScreen(const std::vector<ui::DrawCommand>& commands, const ui::ScreenFit& fit);
  int drawPanels(const std::vector<ui::WorldPanel>& panels, const CameraView& view);

 private:
  void uploadAtlas(std::optional<GlyphAtlas> atlas);

  /// Maps an element's pixel (x right, y down) to where it is drawn.
  struct Placement {
    glm::vec3 origin{0.0f};
    glm::vec3 xAxis{1.0f, 0.0f, 0.0f};
    glm::vec3 yAxis{0.0f, 1.0f, 0.0f};
    [[nodiscard]] glm::vec3 at(glm::vec2 p) const { return origin + xAxis * p.x + yAxis * p.y; }
  };
  struct Vertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::u8vec4 color;
    glm::vec2 local;  ///< element pixels from the element's centre
    glm::vec4 shape;  ///< half width, half height, corner radius, mode
  };
  enum Mode { RECT = 0, GLYPH = 1, IMAGE = 2 };

  void begin(const glm::mat4& transform);
  void add(const ui::DrawCommand& command, const Placement& place);
  void addQuad(const Placement& place, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
               glm::vec2 uvMax, const glm::u8vec4& color, float radius, Mode mode);
  void flush();

  ShaderProgram shader_;
  GLint transformAt_ = -1;
  GlVertexArray array_;
  GlBuffer buffer_;
  GlTexture glyphTexture_;
  GlTexture whiteTexture_;
  std::optional<GlyphAtlas> atlas_;
  std::unique_ptr<TextLayout> text_;
  ImageCache images_;
  std::vector<Vertex> vertices_;
  std::vector<GlyphQuad> glyphs_;
  std::vector<const ui::WorldPanel*> panelOrder_;
  int draws_ = 0;
  GLuint batchImage_ = 0;
  glm::mat4 transform_{1.0f};
};

}  // namespace engine::gl
