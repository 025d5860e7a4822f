#pragma once
// Showing and hiding a producer's pieces (its bars and triggers) and a building's nodes is
// activating and deactivating their objects; a piece the scene left unset is simply skipped.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

/// Whether the piece's own object is active; false when there is no piece.
inline bool 显示中(const engine::Component* c) {
  return c && c->gameObject().activeSelf();
}

inline void 显示(engine::Component* c, bool shown) {
  if (c) c->gameObject().setActive(shown);
}

inline void 显示节点(const engine::Ref<engine::GameObject>& node, bool shown) {
  if (engine::GameObject* o = node.get()) o->setActive(shown);
}
