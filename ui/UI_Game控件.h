#pragma once
// The HUD's small moves on its package's children: showing one, turning a controller to a
// page, finding a child by name. A child or controller the package lacks is skipped.
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GObject.h"

inline void 显示(engine::ui::GObject* o, bool shown) {
  if (o) o->setVisible(shown);
}

inline void 翻页(engine::ui::Controller* c, int page) {
  if (c) c->setSelectedIndex(page);
}

inline engine::ui::GObject* 子节点(engine::ui::GObject* parent, const char* name) {
  engine::ui::GComponent* com = parent ? parent->asCom() : nullptr;
  return com ? com->getChild(name) : nullptr;
}
