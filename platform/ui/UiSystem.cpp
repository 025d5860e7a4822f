// The UI's step in the frame, after physics: playing transitions move on, on scaled or
// unscaled time as each one says.
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Transition.h"

namespace engine::ui {
namespace {

const bool uiSystemRegistered = [] {
  World::registerSystem(FrameSlot::Ui, "ui", [](float dt) {
    Transition::stepAll(dt, static_cast<float>(Time::unscaledDeltaTime()));
  });
  return true;
}();
}  // namespace
}  // namespace engine::ui
