#pragma once
// The catapult tower: once its building stands and the friendly side is fighting, it lobs
// a projectile at the enemy being fought every interval, along a high curve over its own
// front. Where the projectile comes down, every listed enemy close by in 3D takes the
// damage of the tower's current level.
#include "platform/reflect/Reflect.h"

class 建筑;

class 投石车人工智能 : public engine::Component {
  ENGINE_COMPONENT(投石车人工智能)
 public:
  /// Enemies this far or nearer (3D) from a projectile at the end of its curve are hit.
  static constexpr float 命中半径 = 3.0f;
  static constexpr float 飞行时间 = 2.5f;  ///< seconds along the curve

  engine::Ref<建筑> _建筑;                       ///< the tower's building
  engine::Ref<engine::GameObject> 投石车发射点;  ///< where projectiles start
  engine::AssetPath 炮弹;                        ///< the projectile's template
  float 攻击间隔 = 1.0f;                         ///< seconds between shots
  float time = 0;  ///< seconds since the last shot; starts full, so the first comes at once

  void onStart() override;
  void onUpdate() override;

 private:
  void 攻击();
  /// The damage of the building's current level (its level control's 当前数值).
  [[nodiscard]] float 伤害值() const;
};
