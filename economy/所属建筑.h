#pragma once
// How a piece of a building (its level control, producer, stable sale, warehouse control)
// finds the building it belongs to: the 建筑 on the piece's parent object, looked up on first
// need and kept in the piece's own `_建筑` reference, which a scene may also set directly.
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

class 建筑;

/// The building on `piece`'s parent, kept in `cache`; null when there is none (again looked
/// up on the next call, so a building added later is found).
建筑* 父节点建筑(const engine::Component& piece, engine::Ref<建筑>& cache);
