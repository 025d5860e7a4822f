/*
 * Keeps a button's title and icon in ordinary children found by name at each call, so no pointer
 * to them is cached. Getters only look and return an empty string when the child is absent or of
 * another kind, while setters create what they need. A click can also turn a page on a controller
 * further up the tree.
 */
#include "platform/ui/GButton.h"

#include "platform/log/Log.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GImage.h"
#include "platform/ui/GTextField.h"

namespace engine::ui {

GButton::GButton() : GComponent(ObjectKind::Button) {}

GTextField* GButton::titleField() const {
  GObject* o = findChild("title");
  return o ? o->asText() : nullptr;
}

std::string GButton::title() const {
  GTextField* t = titleField();
  return t ? t->text() : std::string();
}

GTextField& GButton::madeTitleField() {
  GTextField* t = titleField();
  if (!t) {
    auto made = std::make_shared<GTextField>();
    made->setName("title");
    // Takes the button's present box; the stretch anchors then carry it through later resizes.
    made->setSize(width(), height());
    made->setAnchor({AnchorX::Stretch, AnchorY::Stretch});
    made->setAlign(TextAlign::Center);
    // The plain pointer stays good after the move, as the child list then owns the field.
    t = made.get();
    addChild(std::move(made));
  }
  return *t;
}

void GButton::setTitle(const std::string& title) {
  madeTitleField().setText(title);
}

void GButton::setTextFormat(const std::string& pattern, const std::vector<std::string>& args) {
  madeTitleField().setTextFormat(pattern, args);
}

std::string GButton::icon() const {
  GObject* o = findChild("icon");
  GImage* i = o ? o->asImage() : nullptr;
  return i ? i->image() : std::string();
}

void GButton::setIcon(const std::string& assetPath) {
  GObject* o = findChild("icon");
  GImage* i = o ? o->asImage() : nullptr;
  if (!i) {
    auto made = std::make_shared<GImage>();
    made->setName("icon");
    made->setSize(width(), height());
    made->setAnchor({AnchorX::Stretch, AnchorY::Stretch});
    i = made.get();
    // Under the title, if there is one.
    addChildAt(std::move(made), findChild("title") ? numChildren() - 1 : numChildren());
  }
  i->setImage(assetPath);
}

void GButton::setPageOnClick(std::string controller, int page) {
  pageController_ = std::move(controller);
  page_ = page;
}

void GButton::onClicked() {
  // An empty controller name means no page turn was set up.
  if (pageController_.empty()) return;
  // Starts at the parent, so the button's own controllers are not considered, and stops at the
  // nearest match.
  for (GComponent* c = parent(); c; c = c->parent()) {
    if (Controller* ctl = c->findController(pageController_)) {
      ctl->setSelectedIndex(page_);
      return;
    }
  }
  Log::error("UI: button " + path() + " turns controller \"" + pageController_ +
             "\", which no enclosing component has");
}

}  // namespace engine::ui
