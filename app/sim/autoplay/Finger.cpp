/*
 * Projects a world point to a pixel once, then feeds that same pixel to the pointer router as one
 * sample per frame() call until the step counter returns to idle.
 */
#include "app/sim/autoplay/Finger.h"

#include <cmath>

#include "platform/input/CameraRay.h"
#include "platform/render/Camera.h"
#include "platform/ui/GRoot.h"

namespace autoplay {
namespace {
/// The bot's touch identifier, apart from the mouse (0) and a script's finger (1).
constexpr int BOT_POINTER = 7;
}  // namespace

std::optional<glm::vec2> screenPointOf(glm::vec3 world) {
  const glm::vec2 screen = engine::ui::GRoot::inst().fit().screenSize;
  auto at = engine::screenPointOf(engine::Camera::main(), world, screen);
  if (!at || at->x < 0 || at->y < 0 || at->x > screen.x || at->y > screen.y) return std::nullopt;
  return at;
}

bool Finger::tap(glm::vec3 world) {
  if (busy()) return false;
  auto at = screenPointOf(world);
  if (!at) return false;
  // The pixel is fixed here, so a camera that moves during the tap does not shift the touch.
  screen_ = *at;
  step_ = 1;
  return true;
}

void Finger::frame() {
  if (!busy()) return;
  router_.setScreen(engine::ui::GRoot::inst().fit().screenSize);
  engine::PointerSample sample{BOT_POINTER, engine::PointerPhase::DOWN, screen_};
  if (step_ == 2) sample.phase = engine::PointerPhase::MOVE;
  if (step_ == 3) sample.phase = engine::PointerPhase::UP;
  router_.handle(sample);
  // Steps 1, 2 and 3 send DOWN, MOVE and UP; the return to 0 lets tap() accept a new point.
  step_ = step_ == 3 ? 0 : step_ + 1;
}

}  // namespace autoplay
