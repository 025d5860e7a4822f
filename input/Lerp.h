#pragma once
// Smooth follow: the object covers a fixed share of the way to its target point every
// sixtieth of a second, whatever the frame rate. It carries the camera rig ("相机移动"),
// the health bars ("角色血条") and the root of the tutorial arrow; the rig flies over a
// falling airdrop.
#include <cstdint>
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

class 跟随对象;

class Lerp : public engine::Component {
  ENGINE_COMPONENT(Lerp)
 public:
  engine::Ref<engine::GameObject> target;
  /// Share of the remaining distance covered per 1/60 s (one frame at 60 Hz), clamped to 0..1.
  float 更新频率 = 0.2f;

  void onUpdate() override;

  [[nodiscard]] glm::vec3 targetPosition() const { return targetPosition_; }

 private:
  [[nodiscard]] glm::vec3 目标点(const engine::GameObject& followed);
  [[nodiscard]] bool 骑着马(const engine::GameObject& followed);
  glm::vec3 targetPosition_{0.0f};
  // Looked up again only when the followed object or what is alive changed.
  const 跟随对象* followed_ = nullptr;
  engine::HandleTable::Id followedId_{};
  std::uint64_t followedAt_ = ~std::uint64_t{0};
  // The frame's share depends on the rate and the step only.
  float shareRate_ = -1, shareStep_ = -1, share_ = 0;
};
