#pragma once
// The player's catapult. An aim release hands it the aim point: it turns to face it with
// the follow camera riding behind, plays its attack, and at the moment of release (the
// attack clip's "Launch" event) throws one shot there, sends the follow camera up over the
// shot to look down on its flight, and turns back to its resting rotation.
#include <glm/glm.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/tween/Tween.h"

class 投石车 : public engine::Component {
  ENGINE_COMPONENT(投石车)
 public:
  /// Where the shot is made, in the catapult's own frame (the arm's cup at release).
  static constexpr glm::vec3 发射点{0.0f, 7.2f, 0.5f};
  /// Where the follow camera rides while the catapult turns, in the catapult's own frame.
  static constexpr glm::vec3 跟随机位{0.0f, 18.0f, -40.0f};
  /// How high above the shot the follow camera looks down on its flight, world units.
  static constexpr float 俯视高度 = 50.0f;

  engine::AssetPath bulletPre;                ///< the shot's template (carries a 投石车炮弹)
  engine::Ref<engine::Animator> curAnimator;  ///< the arm's; the catapult's own when unset
  glm::vec3 startRotation{0.0f};              ///< local Euler angles, degrees, to turn back to
  engine::Tween m_tweener;                    ///< the follow camera's move of the current throw

  /// A valid aim release: switches to the follow camera and turns toward GameGlobal::aimPosition.
  void ReadyToLaunch();
  /// Cross-fades the animator to the state `name` over `time` seconds.
  void 播放动画(const std::string& name, float time);

  void onStart() override;

 private:
  /// Called by name from the attack clip at the moment of release.
  void Launch();
  engine::Tween 相机转向_;    ///< the follow camera's current short turn
  engine::Tween 相机俯视_;    ///< the follow camera's current turn to look straight down
  glm::vec3 俯视目标_{0.0f};  ///< world point above the shot the follow camera heads for
};
