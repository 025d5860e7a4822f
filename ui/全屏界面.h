#pragma once
// The set-up every full-screen overlay of the game shares: the UI package at the phone's
// portrait design resolution, and the screen panel on the overlay's own object as its view,
// fitted to the whole screen.
#include <memory>

#include "platform/scene/Component.h"

namespace engine::ui {
class GComponent;
}

/// The view of the UIPanel on owner's object, made full-screen; null (with an error naming
/// the object) when the object has no panel, so the overlay goes without its screen.
std::shared_ptr<engine::ui::GComponent> 全屏界面(engine::Component& owner);
