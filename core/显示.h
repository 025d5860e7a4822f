#pragma once
// Showing and hiding a piece of the game (a bar, a trigger, a building's node, a unit's
// model) is switching its scene object on and off; a piece the scene left unset, or one
// already gone, is simply skipped. The one set of these helpers for every game folder.
#include <type_traits>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

inline void 显示(engine::GameObject* o, bool shown) {
  if (o) o->setActive(shown);
}

inline void 显示(engine::Component* c, bool shown) {
  if (c) c->gameObject().setActive(shown);
}

/// An object's or a component's handle: the object, or the component's own object.
template <class T>
void 显示(const engine::Ref<T>& ref, bool shown) {
  if constexpr (std::is_base_of_v<engine::GameObject, T>) {
    显示(static_cast<engine::GameObject*>(ref.get()), shown);
  } else {
    显示(static_cast<engine::Component*>(ref.get()), shown);
  }
}

/// Whether the piece's own object is active; false when there is no piece.
inline bool 显示中(const engine::Component* c) {
  return c && c->gameObject().activeSelf();
}
