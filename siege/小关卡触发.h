#pragma once
// The stage gate. A scene is played as small stages shown one at a time, each a scene node
// with its camps and enemy barracks; the gate opens once the one shown is cleared (no enemy
// alive in an active camp, every active enemy barracks captured). The hero walking into the
// open gate moves on to the next small stage after a carriage interlude, in which the army
// is disbanded and the barracks may make a full army again; at the last small stage he
// finishes the scene: the tutorial is over, the record saved, the scene state reset and the
// next scene loaded.
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

class 小关卡触发 : public engine::Component {
  ENGINE_COMPONENT(小关卡触发)
 public:
  engine::Ref<engine::GameObject> 特效节点;  ///< shown while the gate can be passed
  engine::Ref<engine::GameObject> 马车节点;  ///< shown during the interlude; may be empty
  std::vector<engine::Ref<engine::GameObject>> 每次隐藏列表;  ///< hidden during each interlude
  float 间隔时间 = 0;                                         ///< seconds of interlude
  std::vector<engine::Ref<engine::GameObject>> 小关卡列表;    ///< in playing order
  bool 已通关 = false;       ///< the last small stage is the current one
  std::string 通关跳转场景;  ///< the scene loaded after the last small stage

  void onStart() override;
  void onTriggerEnter(engine::Collider& other) override;

  /// The small stage shown is cleared.
  [[nodiscard]] bool 可通关() const;
  [[nodiscard]] int 当前关卡索引() const { return 初始关卡索引; }
  /// A stored stage back, before the gate's first frame: that small stage is the one shown.
  void 恢复关卡(int 索引);

 private:
  void 检测通关();
  void 通关();
  void 进入下一关();
  void 显示();
  [[nodiscard]] bool 最后一关() const;
  [[nodiscard]] engine::GameObject* 当前关卡() const;

  int 初始关卡索引 = 0;  ///< index in 小关卡列表 of the small stage shown
};
