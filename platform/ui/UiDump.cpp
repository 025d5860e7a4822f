/*
 * Reads live UI objects into JSON, depth first. dumpUi() starts from the children of GRoot, and
 * dumpUiTree() calls itself for each child below. Hidden nodes are listed too, with "visible"
 * false, and keys keep the order in which they are set here.
 */
#include "platform/ui/UiDump.h"

#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GImage.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/Transition.h"

namespace engine::ui {

using Json = nlohmann::ordered_json;

Json dumpUiTree(const GObject& node) {
  const GObject& n = node;
  Json j;
  j["name"] = node.name();
  j["kind"] = kindName(node.kind());
  j["visible"] = node.visible();
  if (node.alpha() < 1.0f) j["alpha"] = node.alpha();
  if (const GTextField* t = n.asText()) {
    j["text"] = t->displayText();
  } else if (const GButton* b = n.asButton()) {
    // The title may be absent or not a text; the button then has no "text" key.
    if (GObject* title = b->findChild("title"); title && title->asText()) {
      j["text"] = title->asText()->displayText();
    }
  } else if (const GProgressBar* bar = n.asProgressBar()) {
    j["value"] = bar->value();
    j["max"] = bar->max();
    if (bar->titleType() != TitleType::None) j["title"] = bar->titleText();
  } else if (const GImage* img = n.asImage()) {
    j["image"] = img->image();
  }
  // Tested apart from the chain above, so that buttons and progress bars list their children as
  // well as their own values.
  if (const GComponent* com = n.asCom()) {
    if (!com->controllers().empty()) {
      Json pages = Json::object();
      // Keyed by name: of two controllers with the same name, the later index stays.
      for (const auto& c : com->controllers()) pages[c->name()] = c->selectedIndex();
      j["controllers"] = std::move(pages);
    }
    Json playing = Json::array();
    for (const auto& t : com->transitions()) {
      if (t->playing()) playing.push_back(t->name());
    }
    if (!playing.empty()) j["playing"] = std::move(playing);
    if (com->numChildren() > 0) {
      Json kids = Json::array();
      for (const auto& c : com->children()) kids.push_back(dumpUiTree(*c));
      j["children"] = std::move(kids);
    }
  }
  return j;
}

Json dumpUi() {
  Json out = Json::array();
  for (const auto& c : GRoot::inst().children()) out.push_back(dumpUiTree(*c));
  return out;
}

}  // namespace engine::ui
