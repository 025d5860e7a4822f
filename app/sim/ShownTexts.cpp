/*
 * Gathers the texts on show by walking the screen trees and the world panels' trees into one set.
 * Each sample() adds to what earlier ones found, so a text that appears and goes between two
 * samples is missed.
 */
#include "app/sim/ShownTexts.h"

#include "platform/scene/World.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/UIPanel.h"

namespace {
void collect(const engine::ui::GObject& node, std::set<std::string>& out) {
  // A hidden node ends the walk here, so its children are left out even if they are marked visible
  // themselves.
  if (!node.visible()) return;
  std::string text;
  if (const auto* t = node.asText()) {
    text = t->displayText();
  } else if (const auto* bar = node.asProgressBar();
             bar && bar->titleType() != engine::ui::TitleType::None) {
    text = bar->titleText();
  }
  if (!text.empty()) out.insert(std::move(text));
  // A button's title is a text child of its own, reached below.
  if (const auto* com = node.asCom()) {
    for (const auto& child : com->children()) collect(*child, out);
  }
}
}  // namespace

void ShownTexts::sample() {
  for (const auto& tree : engine::ui::GRoot::inst().children()) collect(*tree, texts_);
  engine::World::get().forEachObjectOfType<engine::ui::UIPanel>([&](engine::ui::UIPanel* panel) {
    if (panel->shownInWorld() && panel->ui()) collect(*panel->ui(), texts_);
  });
}

// The set sorts by bytes, which for UTF-8 is code-point order. With nothing sampled the result is
// an empty array, not null.
nlohmann::ordered_json ShownTexts::json() const {
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const std::string& t : texts_) out.push_back(t);
  return out;
}
