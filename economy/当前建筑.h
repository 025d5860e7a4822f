#pragma once
// The building and the build spot the hero stands in, for the screens that act on them: the
// HUD's general selection names the barracks' general and lets its spot take the hero
// again, and the demolition dialog tears the building down. Set and cleared by the spots
// themselves (建筑触发器, 拆除触发器); the scene reset and a new run clear them.
//
// They are part of the game-wide record's dump: core keeps their place among its fields
// and these fill it in (GameGlobal::导出上层字段).
#include "platform/scene/Handle.h"

class 建筑;
class 建筑触发器;

class 当前建筑 {
 public:
  /// The building whose build or demolition spot the hero stands in.
  static inline engine::Ref<建筑> 当前兵营;
  /// The build spot the hero stands in, while its barracks waits for a general.
  static inline engine::Ref<建筑触发器> 当前建筑触发器;
};
