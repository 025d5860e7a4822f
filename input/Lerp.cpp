#include "input/Lerp.h"

#include <algorithm>
#include <cmath>

#include "core/GameGlobal.h"
#include "input/跟随对象.h"
#include "platform/scene/Time.h"

ENGINE_REGISTER(Lerp, engine::Component) {
  ENGINE_FIELDS(t, target);
  t.computed("targetPosition", [](const Lerp& l) { return l.targetPosition_; });
  ENGINE_FIELDS(t, 更新频率);
}

namespace {
constexpr float 骑马抬高 = 3.0f;
constexpr float 默认抬高 = 2.0f;
/// The frame rate whose frames the update rate was tuned for, frames per second.
constexpr float 基准帧率 = 60.0f;

bool 骑着马(const engine::GameObject& o) {
  for (const auto& c : o.components()) {
    if (const auto* followed = dynamic_cast<const 跟随对象*>(c.get())) return followed->骑乘中();
  }
  return false;
}
}  // namespace

glm::vec3 Lerp::目标点(const engine::GameObject& followed) const {
  const std::string& role = gameObject().name;
  glm::vec3 at = followed.position();
  if (role == "相机移动") {
    if (GameGlobal::开始空投) return GameGlobal::空投位置;
    return 骑着马(followed) ? at + glm::vec3(0, 骑马抬高, 0) : at;
  }
  if (role == "角色血条") return 骑着马(followed) ? at + glm::vec3(0, 骑马抬高, 0) : at;
  return at + glm::vec3(0, 默认抬高, 0);
}

void Lerp::onUpdate() {
  engine::GameObject* followed = target.get();
  // The camera rig flies to an airdrop whether or not it has someone to follow.
  if (GameGlobal::开始空投 && gameObject().name == "相机移动") {
    targetPosition_ = GameGlobal::空投位置;
  } else if (followed) {
    targetPosition_ = 目标点(*followed);
  } else {
    return;
  }
  // The share left after a frame compounds per 1/60 s, so the follow keeps the same pace
  // (and, at 60 frames a second, the same steps) whatever the frame rate.
  float rate = std::clamp(更新频率, 0.0f, 1.0f);
  float t = 1.0f - std::pow(1.0f - rate, engine::Time::deltaTime() * 基准帧率);
  glm::vec3 p = position();
  gameObject().setPosition(p + (targetPosition_ - p) * t);
}
