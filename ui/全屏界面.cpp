/*
 * Sets the shared design resolution, then fetches the owner's panel view and stretches it to the
 * screen, or logs an error and returns null.
 */
#include "ui/全屏界面.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPanel.h"

std::shared_ptr<engine::ui::GComponent> 全屏界面(engine::Component& owner) {
  // Set before the panel look-up, so it applies even when null is returned.
  engine::ui::GRoot::inst().setDesignResolution(750, 1624);
  auto* panel = owner.gameObject().getComponent<engine::ui::UIPanel>();
  if (!panel) {
    engine::Log::error(owner.type().name + " on " + owner.gameObject().path() +
                       ": no UIPanel on the object, it shows nothing");
    return nullptr;
  }
  std::shared_ptr<engine::ui::GComponent> view = panel->uiShared();
  view->makeFullScreen();
  return view;
}
