/*
 * Starts the scene's and the UI's programs in init() and asks for their results only in the first
 * render(), which keeps the answer for later frames. Each frame clears to the sky colour, then
 * draws scene, panels and screen UI in that order, adding up draw calls. Without a main camera
 * only the screen UI is drawn. Glyph atlases take one parsing path, whether read from a file or
 * handed over as bytes.
 */
#include "platform/render/gl/Renderer.h"

#include <span>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/render/gl/CameraView.h"

namespace engine::gl {
namespace {

// The name serves only the log; the span views the caller's bytes without copying them.
std::optional<GlyphAtlas> parseAtlas(const std::string& bytes, const std::string& name) {
  std::string why;
  auto atlas = parseGlyphAtlas(
      std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()), &why);
  if (!atlas) Log::error("the glyph atlas " + name + " is unreadable: " + why);
  return atlas;
}

std::optional<GlyphAtlas> loadAtlas(const std::filesystem::path& file) {
  const std::optional<std::string> bytes = AssetStore::readWholeFile(file);
  if (!bytes) {
    Log::error("no glyph atlas at " + file.string() + "; texts will not show");
    return std::nullopt;
  }
  return parseAtlas(*bytes, file.string());
}

}  // namespace

void Renderer::init(const std::filesystem::path& glyphAtlas) {
  scene_.start();
  ui_.start(loadAtlas(glyphAtlas));
  // Sent on now: commands left queued here would reach the GPU only when the first frame
  // asks for the programs.
  glFlush();
}

void Renderer::replaceGlyphAtlas(const std::string& bytes) {
  if (auto atlas = parseAtlas(bytes, "fetched after the first frame")) {
    ui_.replaceAtlas(std::move(*atlas));
  }
}

void Renderer::render(glm::ivec2 framebuffer, const ui::DrawLists& ui, const ui::ScreenFit& fit) {
  glViewport(0, 0, framebuffer.x, framebuffer.y);
  const glm::vec3 sky = scene_.look().sky;
  glClearColor(sky.r, sky.g, sky.b, 1.0f);
  // glClear obeys the depth mask: left off by an earlier draw, it would keep the old depths.
  glDepthMask(GL_TRUE);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Reset before the early return, so a frame that draws nothing reports zero.
  drawCalls_ = sceneDrawCalls_ = 0;
  if (!checked_) {
    checked_ = true;
    // Both are asked, so that each failure is logged.
    const bool sceneOk = scene_.finish();
    const bool uiOk = ui_.finish();
    ready_ = sceneOk && uiOk;
  }
  // A height of zero would also divide by zero in the aspect ratio below.
  if (!ready_ || framebuffer.x <= 0 || framebuffer.y <= 0) return;

  const glm::vec2 size(framebuffer);
  if (const Camera* camera = Camera::main()) {
    CameraView view = CameraView::of(*camera, size.x / size.y);
    // Detail levels are chosen from this height, so it must be set before the scene draws.
    view.pixelsHigh = size.y;
    sceneDrawCalls_ = scene_.draw(view);
    drawCalls_ += sceneDrawCalls_;
    drawCalls_ += ui_.drawPanels(ui.panels, view);
  }
  if (screenUi_) drawCalls_ += ui_.drawScreen(ui.screen, fit);
}

std::vector<std::uint8_t> Renderer::readPixels(glm::ivec2 framebuffer) {
  const auto w = static_cast<std::size_t>(framebuffer.x),
             h = static_cast<std::size_t>(framebuffer.y);
  std::vector<std::uint8_t> bottomUp(w * h * 4), topDown(w * h * 4);
  // Rows must come unpadded, since the copy below steps w * 4 bytes a row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, framebuffer.x, framebuffer.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // GL gives the bottom row first: with h = 3, output row 0 comes from row 2.
  for (std::size_t y = 0; y < h; ++y) {
    std::copy_n(bottomUp.data() + (h - 1 - y) * w * 4, w * 4, topDown.data() + y * w * 4);
  }
  return topDown;
}

}  // namespace engine::gl
