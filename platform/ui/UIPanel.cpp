/*
 * Builds a UI tree from a package and, in Screen mode, hangs it under the screen root while active
 * and enabled. Only reload replaces the tree; disabling just detaches it, so enabling brings the
 * same one back.
 */
#include "platform/ui/UIPanel.h"

#include "platform/log/Log.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"

namespace engine::ui {

ENGINE_REGISTER(UIPanel, engine::Component) {
  ENGINE_FIELDS(t, package);
  t.field("component", &UIPanel::componentName);
  ENGINE_FIELDS(t, pixelsPerUnit, size, mode, laidAside);
}

bool UIPanel::shownInWorld() const {
  return mode == UIPanelMode::World && ui_ && !laidAside && isActiveAndEnabled();
}

void UIPanel::reload() {
  // Noted before the detach: the new tree takes the old one's place on screen even if mode has
  // changed since.
  bool onScreen = ui_ && ui_->parent() == &GRoot::inst();
  detachFromScreen();
  ui_.reset();
  if (package.empty() || componentName.empty()) {
    Log::error("UIPanel on " + gameObject().path() + " names no package and component");
  } else {
    ui_ = UIPackage::createObject(package, componentName);
  }
  if (!ui_) {
    ui_ = std::make_shared<GComponent>();
    ui_->setName(componentName);
    ui_->setResource(package + "/" + componentName);
  }
  // Both sides must be positive: 120 x 0 sets nothing.
  if (size.x > 0 && size.y > 0) ui_->setSize(size.x, size.y);
  if (onScreen || (mode == UIPanelMode::Screen && isActiveAndEnabled())) {
    GRoot::inst().addChild(ui_);
  }
}

void UIPanel::onCreate() {
  reload();
}

void UIPanel::onEnable() {
  // The parent check avoids a second add when reload has already attached the tree.
  if (mode == UIPanelMode::Screen && ui_ && ui_->parent() != &GRoot::inst()) {
    GRoot::inst().addChild(ui_);
  }
}

void UIPanel::onDisable() {
  detachFromScreen();
}

void UIPanel::onDestroy() {
  detachFromScreen();
}

void UIPanel::detachFromScreen() {
  if (ui_ && ui_->parent() == &GRoot::inst()) GRoot::inst().removeChild(ui_.get());
}

}  // namespace engine::ui
