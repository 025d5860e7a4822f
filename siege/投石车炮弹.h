#pragma once
// The player's catapult shot: a fixed-time ballistic arc from where it was made to the aim
// point, spinning as it flies. On landing it hurts every listed enemy within reach on the
// ground (heights ignored), leaves an explosion for a moment and has the follow camera
// switched off a little later.
#include <glm/glm.hpp>

#include "platform/reflect/Reflect.h"

class 投石车炮弹 : public engine::Component {
  ENGINE_COMPONENT(投石车炮弹)
 public:
  /// Enemies this far or nearer on the ground from the landing point are hit.
  static constexpr float 命中半径 = 10.0f;
  /// Half the pull of gravity, units per second squared.
  static constexpr float 半重力 = 4.9f;

  glm::vec3 targetPosition{0.0f};  ///< landing point, world; taken from GameGlobal::aimPosition
  float accumulateTime = 0;        ///< seconds of flight so far
  glm::vec3 dir{0.0f};             ///< unit direction on the straight line to the landing point
  float volocityX = 0;             ///< speed along dir, units per second
  float volocityY = 0;             ///< initial upward speed, units per second
  float totalTime = 3;             ///< flight time, seconds
  glm::vec3 ipos{0.0f};            ///< start point, world; taken before the first frame
  engine::AssetPath boomPartical;  ///< explosion made on landing, removed 2 s later

  /// Takes GameGlobal::aimPosition as the landing point.
  void Shoot();

  void onStart() override;
  void onUpdate() override;

 private:
  void 落地();
  bool 已落地_ = false;
};
