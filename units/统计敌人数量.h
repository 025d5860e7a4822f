#pragma once
// An enemy camp's counter: counts the camp's living enemies, revives the dead together
// after a countdown that runs only outside battle, and removes the camp once all are dead.
#include <cstdint>
#include <vector>

#include "platform/reflect/Reflect.h"

class 士兵;
class 敌方人工智能;

class 统计敌人数量 : public engine::Component {
  ENGINE_COMPONENT(统计敌人数量)
 public:
  std::vector<engine::Ref<敌方人工智能>> liveSoldiers;  ///< as of this frame's update
  std::vector<engine::Ref<士兵>> allSoldiers;
  int 最大敌人数量 = 0;
  float 敌人复活时间 = 30;  ///< seconds left before the next revival

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  [[nodiscard]] int 敌人数量() const { return static_cast<int>(liveSoldiers.size()); }

 private:
  /// What each body's mind was set up with, so a revived enemy sounds and looks the same.
  struct 配置 {
    engine::Ref<士兵> body;
    engine::AssetPath 攻击音效;
    engine::Ref<engine::GameObject> 攻击特效节点;
    engine::AssetPath 攻击特效;
  };

  void 收集(engine::GameObject& o, bool withBodies);
  void 复活();

  std::vector<配置> 配置列表_;
  // Which minds the camp holds changes only when something in the world is added,
  // destroyed or switched on or off, so the count is taken again only then.
  bool counted_ = false;
  std::uint64_t countedAt_ = 0;  ///< the minds' activity version at the last count
};
