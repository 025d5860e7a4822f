#pragma once
// The frame's picture: the scene through the main camera, the UI's panels in the scene,
// then the screen UI on top. Both front ends own one, made after their GL context.
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/render/gl/SceneRenderer.h"
#include "platform/render/gl/UiRenderer.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/UiDrawList.h"

namespace engine::gl {

class Renderer {
 public:
  /// Starts the programs and loads the glyph atlas. The GPU compiles while the game loads
  /// its first scene; the first frame waits for the programs, and a GL context that cannot
  /// run them (logged) gets frames of the sky colour only. A missing atlas is logged and
  /// leaves only the texts out.
  void init(const std::filesystem::path& glyphAtlas);
  /// Draws one frame into the current framebuffer of that size; the screen UI goes through
  /// the UI's own fit of the design canvas, so it lands where touches hit it.
  void render(glm::ivec2 framebuffer, const ui::DrawLists& ui, const ui::ScreenFit& fit);
  /// Objects that share a mesh in one instanced draw and nothing outside the view (the
  /// default), or else one object a draw, none left out: the same picture, for comparisons.
  void setBatched(bool batched) { scene_.setBatched(batched); }
  [[nodiscard]] bool batched() const { return scene_.batched(); }
  /// Leaves the screen UI out of the picture (its animations run on real time, so a
  /// comparison of two held frames looks at the scene and its panels only).
  void setScreenUiShown(bool shown) { screenUi_ = shown; }
  /// Draw calls of the last frame: the scene's, its shadows', the UI's.
  [[nodiscard]] int drawCalls() const { return drawCalls_; }
  /// Of those, the scene's meshes and shadows.
  [[nodiscard]] int sceneDrawCalls() const { return sceneDrawCalls_; }
  /// Objects drawn and objects left out as outside the view in the last frame.
  [[nodiscard]] int objectsDrawn() const { return scene_.lastFrame().drawn(); }
  [[nodiscard]] int objectsCulled() const { return scene_.lastFrame().culled(); }
  /// The framebuffer's pixels as RGBA rows, top row first.
  [[nodiscard]] static std::vector<std::uint8_t> readPixels(glm::ivec2 framebuffer);
  /// A glyph atlas file's bytes in place of the atlas init() loaded; unreadable ones are
  /// logged and change nothing.
  void replaceGlyphAtlas(const std::string& bytes);

 private:
  SceneRenderer scene_;
  UiRenderer ui_;
  bool checked_ = false;
  bool ready_ = false;
  int drawCalls_ = 0;
  int sceneDrawCalls_ = 0;
  bool screenUi_ = true;
};

}  // namespace engine::gl
