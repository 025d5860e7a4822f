#pragma once
// Turns the game's outcomes into banners (横幅提示): a battle won or lost (with the enemies
// still standing), an enemy barracks captured (with the general it opened for
// recruitment), a new small stage and a finished scene. It listens to the typed signals of
// the units and the siege pieces, so they need not know the screen. The HUD puts one on its
// own object; its connections go with it.
#include "core/Enums.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

class 结局播报 : public engine::Component {
  ENGINE_COMPONENT(结局播报)
 public:
  void onCreate() override;

  static void 战斗结束(bool 胜利, int 剩余敌人);
  static void 兵营占领(武将 id);
  static void 新小关卡(int 序号);
  static void 场景通关();

 private:
  engine::ScopedConnection 战斗连接_;
  engine::ScopedConnection 占领连接_;
  engine::ScopedConnection 小关连接_;
  engine::ScopedConnection 通关连接_;
};
