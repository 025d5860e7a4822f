#include "app/sim/autoplay/Finger.h"

#include <cmath>

#include "platform/render/Camera.h"
#include "platform/ui/GRoot.h"

namespace autoplay {
namespace {
/// The bot's touch identifier, apart from the mouse (0) and a script's finger (1).
constexpr int BOT_POINTER = 7;
}  // namespace

std::optional<glm::vec2> screenPointOf(glm::vec3 world) {
  const engine::Camera* camera = engine::Camera::main();
  glm::vec2 screen = engine::ui::GRoot::inst().fit().screenSize;
  if (!camera || screen.x <= 0 || screen.y <= 0) return std::nullopt;
  const engine::GameObject& o = camera->gameObject();
  glm::vec3 local = glm::inverse(o.rotation()) * (world - o.position());
  if (local.z <= 1e-4f) return std::nullopt;
  const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f);
  const float widthOverHeight = screen.x / screen.y;
  glm::vec2 ndc(local.x / (local.z * tanHalf * widthOverHeight), local.y / (local.z * tanHalf));
  if (std::abs(ndc.x) > 1.0f || std::abs(ndc.y) > 1.0f) return std::nullopt;
  return glm::vec2((ndc.x + 1.0f) * 0.5f * screen.x, (1.0f - ndc.y) * 0.5f * screen.y);
}

bool Finger::tap(glm::vec3 world) {
  if (busy()) return false;
  auto at = screenPointOf(world);
  if (!at) return false;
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
  step_ = step_ == 3 ? 0 : step_ + 1;
}

}  // namespace autoplay
