/*
 * Collects UI draw commands as quads in one vertex list and draws them in batches. drawScreen()
 * and drawPanels() both run begin(), add() for each command and flush(); they differ in the
 * transform and in the Placement that maps element pixels to positions. Rectangles, glyphs and
 * images share one shader, so a batch ends early only when an image needs another texture, and
 * commands keep their painting order. start() and then a successful finish() have to come first,
 * or both draw functions return 0.
 */
#include "platform/render/gl/UiRenderer.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/gl/Shaders.h"

namespace engine::gl {

void UiRenderer::start(std::optional<GlyphAtlas> atlas) {
  shader_ = ShaderProgram::start("ui", shaders::UI_VERTEX, shaders::UI_FRAGMENT);
  array_ = makeVertexArray();
  buffer_ = makeBuffer();
  glBindVertexArray(array_.name());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
  // The attribute numbers match the locations in UI_VERTEX. The vertex array remembers buffer_ and
  // these offsets, so flush() only refills the buffer.
  const auto stride = static_cast<GLsizei>(sizeof(Vertex));
  auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, uv)));
  glEnableVertexAttribArray(2);
  // Colours are stored as bytes and normalised by GL, so 255 arrives in the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, local)));
  glEnableVertexAttribArray(4);
  glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, shape)));
  glBindVertexArray(0);

  // Images multiply by this when no image is bound, so every quad samples something valid.
  whiteTexture_ = makeTexture();
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glBindTexture(GL_TEXTURE_2D, whiteTexture_.name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

  glyphTexture_ = makeTexture();
  uploadAtlas(std::move(atlas));
}

void UiRenderer::replaceAtlas(GlyphAtlas atlas) {
  // An empty replacement is ignored, so the atlas in use and its text layout stay.
  if (atlas.texels.empty()) return;
  uploadAtlas(std::move(atlas));
}

void UiRenderer::uploadAtlas(std::optional<GlyphAtlas> atlas) {
  glBindTexture(GL_TEXTURE_2D, glyphTexture_.name());
  // Glyph texels are one byte each and rows are packed without padding. With the default alignment
  // of 4, a width that is not a multiple of 4 would be read skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (atlas && !atlas->texels.empty()) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, atlas->width, atlas->height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 atlas->texels.data());
    // The texels are on the GPU now; only the metrics stay.
    atlas->texels.clear();
    atlas->texels.shrink_to_fit();
    // TextLayout keeps a reference to the atlas, so the old one goes before atlas_ is replaced and
    // a new one is made on the stored atlas. That also starts its record of reported characters
    // afresh.
    text_.reset();
    atlas_ = std::move(atlas);
    text_ = std::make_unique<TextLayout>(*atlas_);
  } else {
    // Only start() can get here, as replaceAtlas() turns empty atlases away. text_ is then still
    // null and add() skips text, while the glyph sampler has a complete texture to read.
    const std::uint8_t none = 0;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &none);
  }
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

bool UiRenderer::finish() {
  if (!shader_.finish()) return false;
  transformAt_ = shader_.uniform("uTransform");
  // The sampler units are kept in the program, so they are set once here. They have to match the
  // units that flush() binds: glyphs on 0, images on 1.
  shader_.use();
  ShaderProgram::set(shader_.uniform("uGlyphs"), 0);
  ShaderProgram::set(shader_.uniform("uImage"), 1);
  return true;
}

int UiRenderer::drawScreen(const std::vector<ui::DrawCommand>& commands, const ui::ScreenFit& fit) {
  if (!shader_.valid() || commands.empty()) return 0;
  glDisable(GL_DEPTH_TEST);
  // Passing the height as the bottom edge puts the origin at the top left with y pointing down.
  // The placement then applies the fit: with scale 2 and offset (10, 0), element pixel (5, 5)
  // lands at (20, 10).
  begin(glm::ortho(0.0f, fit.screenSize.x, fit.screenSize.y, 0.0f, -1.0f, 1.0f));
  Placement place{glm::vec3(fit.offset, 0.0f), {fit.scale, 0, 0}, {0, fit.scale, 0}};
  for (const ui::DrawCommand& c : commands) add(c, place);
  flush();
  return draws_;
}

int UiRenderer::drawPanels(const std::vector<ui::WorldPanel>& panels, const CameraView& view) {
  if (!shader_.valid() || panels.empty()) return 0;
  // Panels stay readable over the models they belong to, so they ignore depth and are laid
  // far to near.
  std::vector<const ui::WorldPanel*>& order = panelOrder_;
  order.clear();
  for (const ui::WorldPanel& p : panels) {
    // Panels level with the camera or behind it are dropped, using the distance along the view
    // direction that also drives the sort.
    if (glm::dot(p.worldPosition - view.position, view.forward) > 0) order.push_back(&p);
  }
  std::sort(order.begin(), order.end(), [&](const ui::WorldPanel* a, const ui::WorldPanel* b) {
    return glm::dot(a->worldPosition - view.position, view.forward) >
           glm::dot(b->worldPosition - view.position, view.forward);
  });
  glDisable(GL_DEPTH_TEST);
  begin(view.viewProjection);
  for (const ui::WorldPanel* p : order) {
    // The axes are the world length of one panel pixel, facing the camera, with y turned
    // downwards. At 100 pixels per unit a 200 by 100 panel measures 2 by 1, and its origin lies 1
    // to the left of and 0.5 above worldPosition, which is therefore its centre.
    float unit = p->pixelsPerUnit > 0 ? 1.0f / p->pixelsPerUnit : 0.01f;
    Placement place;
    place.xAxis = view.right * unit;
    place.yAxis = -view.up * unit;
    place.origin =
        p->worldPosition - place.xAxis * (p->size.x * 0.5f) - place.yAxis * (p->size.y * 0.5f);
    for (const ui::DrawCommand& c : p->commands) add(c, place);
  }
  flush();
  return draws_;
}

// Resets the vertex list, the draw count and the current image. Depth writes are switched off and
// stay off after the UI is drawn; SceneRenderer::draw() turns them on again for itself.
void UiRenderer::begin(const glm::mat4& transform) {
  transform_ = transform;
  vertices_.clear();
  draws_ = 0;
  batchImage_ = 0;
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDepthMask(GL_FALSE);
}

void UiRenderer::add(const ui::DrawCommand& c, const Placement& place) {
  // Adding 0.5 rounds instead of truncating, so 0.5 becomes 128. Commands whose alpha rounds to 0
  // are dropped before any layout or texture lookup.
  const glm::u8vec4 color(glm::clamp(c.color, 0.0f, 1.0f) * 255.0f + 0.5f);
  if (color.a == 0) return;
  switch (c.kind) {
    case ui::DrawCommand::Kind::Rect:
      addQuad(place, c.position, c.position + c.size, {0, 0}, {1, 1}, color, c.cornerRadius, RECT);
      break;
    case ui::DrawCommand::Kind::Image: {
      GLuint image = images_.texture(c.image);
      // Quads already collected were meant for the previous image, so they are drawn before it
      // changes. Rectangles and glyphs do not sample the image and can join whichever batch is
      // open.
      if (image != batchImage_ && !vertices_.empty()) flush();
      batchImage_ = image;
      addQuad(place, c.position, c.position + c.size, {0, 0}, {1, 1}, color, c.cornerRadius,
              image ? IMAGE : RECT);
      break;
    }
    case ui::DrawCommand::Kind::Text:
      if (!text_ || c.text.empty()) break;
      glyphs_.clear();
      text_->layout(c, glyphs_);
      for (const GlyphQuad& g : glyphs_)
        addQuad(place, g.min, g.max, g.uvMin, g.uvMax, color, 0, GLYPH);
      break;
  }
}

void UiRenderer::addQuad(const Placement& place, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                         glm::vec2 uvMax, const glm::u8vec4& color, float radius, Mode mode) {
  glm::vec2 half = (max - min) * 0.5f;
  // Besides skipping quads with nothing to show, this ensures that the upper limit given to
  // std::clamp below is not less than 0.
  if (half.x <= 0 || half.y <= 0) return;
  // The radius is held to half the shorter side: a 100 by 20 quad asking for 30 gets 10, which
  // rounds its ends fully.
  glm::vec4 shape(half, std::clamp(radius, 0.0f, std::min(half.x, half.y)),
                  static_cast<float>(mode));
  auto corner = [&](float fx, float fy) {
    glm::vec2 p(min.x + (max.x - min.x) * fx, min.y + (max.y - min.y) * fy);
    glm::vec2 uv(uvMin.x + (uvMax.x - uvMin.x) * fx, uvMin.y + (uvMax.y - uvMin.y) * fy);
    // The fourth value is the position relative to the quad's centre, from which the fragment
    // shader works out the distance to the rounded edge.
    return Vertex{place.at(p), uv, color, p - (min + half), shape};
  };
  Vertex a = corner(0, 0), b = corner(1, 0), c = corner(1, 1), d = corner(0, 1);
  vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

// Draws what has been collected and empties the list, so it can be called in the middle of a frame
// or with nothing to draw. The transform applies to a whole batch and was fixed in begin().
void UiRenderer::flush() {
  if (vertices_.empty()) return;
  shader_.use();
  ShaderProgram::set(transformAt_, transform_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, glyphTexture_.name());
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, batchImage_ ? batchImage_ : whiteTexture_.name());
  // Unit 0 is made active again because uploadAtlas() binds its texture without choosing a unit.
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(array_.name());
  glBindBuffer(GL_ARRAY_BUFFER, buffer_.name());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
               vertices_.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
  ++draws_;
  glBindVertexArray(0);
  vertices_.clear();
}

}  // namespace engine::gl
