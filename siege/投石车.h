#pragma once
// The player's catapult. An aim release hands it the aim point: it turns to face it with
// the follow camera riding behind, plays its attack, and at the moment of release (the
// attack clip's "Launch" event) throws one shot there and turns back to its resting
// rotation. From the aim release to the landing the follow camera keeps the stone and the
// target's ring in the picture.
#include <glm/glm.hpp>
#include <string>

#include "platform/anim/Animator.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"

class 投石车 : public engine::Component {
  ENGINE_COMPONENT(投石车)
 public:
  /// Where the shot is made, in the catapult's own frame (the arm's cup at release).
  static constexpr glm::vec3 发射点{0.0f, 7.2f, 0.5f};

  engine::AssetPath bulletPre;                ///< the shot's template (carries a 投石车炮弹)
  engine::Ref<engine::Animator> curAnimator;  ///< the arm's; the catapult's own when unset
  glm::vec3 startRotation{0.0f};              ///< local Euler angles, degrees, to turn back to
  engine::Tween m_tweener;                    ///< the follow camera's follow of the current throw

  /// A valid aim release: switches to the follow camera and turns toward GameGlobal::aimPosition.
  void ReadyToLaunch();
  /// Cross-fades the animator to the state `name` over `time` seconds.
  void 播放动画(const std::string& name, float time);

  void onStart() override;

 private:
  /// Called by name from the attack clip at the moment of release.
  void Launch();
  /// Puts the camera where it shows the stone (in the cup until thrown) and the target.
  void 跟拍(engine::Camera& camera);
  glm::vec3 目标_{0.0f};                  ///< this throw's landing point, world
  engine::Ref<engine::GameObject> 炮弹_;  ///< this throw's shot once thrown
  bool 已发射_ = false;                   ///< the shot of this throw has left the cup
};
