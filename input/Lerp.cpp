#include "input/Lerp.h"

#include <algorithm>
#include <cmath>

#include "core/GameGlobal.h"
#include "input/跟随对象.h"
#include "platform/scene/GameMath.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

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
}  // namespace

bool Lerp::骑着马(const engine::GameObject& o) {
  std::uint64_t now = engine::World::activityVersion();
  engine::HandleTable::Id id = o.handleId();
  if (followedAt_ != now || followedId_.index != id.index ||
      followedId_.generation != id.generation) {
    followed_ = nullptr;
    for (const auto& c : o.components()) {
      if ((followed_ = dynamic_cast<const 跟随对象*>(c.get()))) break;
    }
    followedAt_ = now;
    followedId_ = id;
  }
  return followed_ && followed_->骑乘中();
}

glm::vec3 Lerp::目标点(const engine::GameObject& followed) {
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
  float step = engine::Time::deltaTime();
  if (rate != shareRate_ || step != shareStep_) {
    shareRate_ = rate;
    shareStep_ = step;
    share_ = 1.0f - engine::math::pow(1.0f - rate, step * 基准帧率);
  }
  float t = share_;
  glm::vec3 p = position();
  gameObject().setPosition(p + (targetPosition_ - p) * t);
}
