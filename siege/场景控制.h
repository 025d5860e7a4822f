#pragma once
// Starts airdrops: a crate falls from a fixed point in the sky straight to the ground in 3 s
// and turns there into an opened crate that the hero can claim. While a crate falls the
// camera rig looks at its landing point (GameGlobal's 开始空投 and 空投位置).
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

class 场景控制 : public engine::Component {
  ENGINE_COMPONENT(场景控制)
 public:
  /// The scene's airdrop starter; set before its first frame.
  static inline engine::Ref<场景控制> Ptr;
  static constexpr float 下落时间 = 3.0f;   ///< seconds from the sky to the ground
  static constexpr float 展开高度 = 0.05f;  ///< world units the opened crate lies above its landing
  static constexpr std::size_t 最多未领空投 = 3;  ///< opened crates left lying at once

  engine::AssetPath 空投;        ///< the falling crate
  engine::AssetPath 空投展开;    ///< the opened crate, carrying a 空投 with its trigger and gold
  glm::vec3 空投初始位置{0.0f};  ///< world point each drop starts from

  void onStart() override;
  void onDestroy() override;

  /// Drops a crate; several may fall at once, each keeping its own falling object.
  void 空投开始();

 private:
  /// Makes room for one more opened crate: of those lying unclaimed, the oldest beyond
  /// 最多未领空投 - 1 go.
  void 让出位置();
};
