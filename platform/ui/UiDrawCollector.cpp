// collectDrawLists: walks the screen root and every panel in the scene, turning visible
// nodes into draw commands in painter's order (parents before children, children in order).
#include <algorithm>

#include "platform/scene/World.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GGraph.h"
#include "platform/ui/GImage.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UiDrawList.h"

namespace engine::ui {
namespace {
// How much darker a button draws while a finger holds it.
constexpr float PRESSED_BRIGHTNESS = 0.8f;

// Brightness darkens the colour and leaves opacity to alpha: (1, 0.5, 0, 1) with alpha 0.5 and
// brightness 0.8 gives (0.8, 0.4, 0, 0.5).
glm::vec4 shade(glm::vec4 color, float alpha, float brightness) {
  return {glm::vec3(color) * brightness, color.a * alpha};
}

// Adds at most one command, for the node itself. An early return here skips only that command;
// drawNode() still goes on to the children.
void emit(const GObject& node, const UiTransform& here, float alpha, float brightness,
          std::vector<DrawCommand>& out) {
  glm::vec2 size = node.size() * here.scale;
  // The position stays, so a partly filled node shrinks towards its left edge: 200 pixels at 0.35
  // draw as 70.
  size.x *= node.fillAmount();
  if (size.x <= 0 || size.y <= 0) return;
  DrawCommand cmd;
  cmd.position = here.translate;
  cmd.size = size;
  switch (node.kind()) {
    case ObjectKind::Graph: {
      const auto& g = static_cast<const GGraph&>(node);
      cmd.kind = DrawCommand::Kind::Rect;
      cmd.color = shade(g.color(), alpha, brightness);
      // Corners have one radius, so an uneven scale uses its smaller side: radius 10 at 2 x 0.5
      // becomes 5.
      cmd.cornerRadius = g.cornerRadius() * std::min(here.scale.x, here.scale.y);
      break;
    }
    case ObjectKind::Image: {
      const auto& img = static_cast<const GImage&>(node);
      // Without a picture the node draws as a plain rectangle in its colour.
      cmd.kind = img.image().empty() ? DrawCommand::Kind::Rect : DrawCommand::Kind::Image;
      cmd.image = img.image();
      cmd.color = shade(img.color(), alpha, brightness);
      cmd.cornerRadius = img.cornerRadius() * std::min(here.scale.x, here.scale.y);
      break;
    }
    case ObjectKind::Text: {
      const auto& t = static_cast<const GTextField&>(node);
      cmd.text = t.displayText();
      if (cmd.text.empty()) return;
      cmd.kind = DrawCommand::Kind::Text;
      cmd.color = shade(t.color(), alpha, brightness);
      cmd.fontSize = t.fontSize() * here.scale.y;
      cmd.align = t.align();
      break;
    }
    default:
      return;  // components draw only through their children
  }
  if (cmd.color.a <= 0) return;
  out.push_back(std::move(cmd));
}

// Alpha multiplies on the way down: 0.5 inside 0.5 draws at 0.25. A hidden or fully transparent
// node ends the walk for everything under it.
void drawNode(const GObject& node, const UiTransform& parent, float parentAlpha, float brightness,
              std::vector<DrawCommand>& out) {
  if (!node.visible()) return;
  float alpha = parentAlpha * node.alpha();
  if (alpha <= 0) return;
  UiTransform here = node.localIn(parent);
  // `brightness` is this call's own copy, so the darkening reaches the button's subtree but not
  // its siblings.
  if (const GButton* b = node.asButton(); b && b->pressed()) {
    brightness *= PRESSED_BRIGHTNESS;
  }
  emit(node, here, alpha, brightness, out);
  if (const auto* com = node.asCom()) {
    for (const auto& child : com->children()) drawNode(*child, here, alpha, brightness, out);
  }
}
}  // namespace

void collectDrawLists(DrawLists& out) {
  out.screen.clear();
  out.panels.clear();
  GRoot& root = GRoot::inst();
  if (root.visible()) {
    // The root does not pass through drawNode(), so its position and alpha are handed to its
    // children here.
    UiTransform origin{glm::vec2(1.0f), root.position()};
    for (const auto& child : root.children()) {
      drawNode(*child, origin, root.alpha(), 1.0f, out.screen);
    }
  }
  for (UIPanel* panel : World::get().findObjectsOfType<UIPanel>()) {
    // This also rules out a null tree, which is dereferenced next.
    if (!panel->shownInWorld()) continue;
    const GComponent& ui = *panel->ui();
    WorldPanel wp;
    wp.worldPosition = panel->gameObject().position();
    wp.pixelsPerUnit = panel->pixelsPerUnit;
    wp.size = ui.size();
    // The panel's own place is its object's; its pixels start at its top left.
    drawNode(ui, UiTransform{glm::vec2(1.0f), -ui.position()}, 1.0f, 1.0f, wp.commands);
    // Added even when nothing in the panel draws, so `commands` may be empty.
    out.panels.push_back(std::move(wp));
  }
}

}  // namespace engine::ui
