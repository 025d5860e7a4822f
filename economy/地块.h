#pragma once
// A land plot: ground that is open from the start or bought with gold. A closed plot stands
// behind a blocking node, with its content (the scene object "归属" + the plot's name)
// hidden; opening it removes the block, shows the content and the minimap marker, lets the
// attached plots that belong to it appear, and makes every purchase point look again at
// whether it now borders open ground.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

class 地块 : public engine::Component {
  ENGINE_COMPONENT(地块)
 public:
  /// Plots that must be open (GameGlobal::地块开启总数) before this one can be bought.
  int 地块限制_最大值 = 0;
  int 金币需求 = 0;  ///< gold still to pay, units; counts down as gold is paid
  engine::Ref<engine::GameObject> 碰撞器;      ///< the blocking node, hidden when the plot opens
  engine::Ref<engine::GameObject> 中心;        ///< the centre that purchase points measure to
  bool 默认开启 = false;                       ///< open: from the start, or since it was bought
  engine::Ref<engine::GameObject> 小地图节点;  ///< the minimap marker, shown on opening; optional

  /// Every plot of the current scene, in order of creation. Emptied by the scene reset.
  [[nodiscard]] static const std::vector<engine::Ref<地块>>& 地块列表();

  /// Opens the plot (nothing when it is open already) and counts it in
  /// GameGlobal::地块开启总数.
  void 地块开启();
  /// Where purchase points measure from: the centre, or the plot itself when it has none.
  [[nodiscard]] glm::vec3 中心位置() const;
  [[nodiscard]] engine::GameObject* 归属() const { return 归属节点.get(); }

  void onCreate() override;
  void onDestroy() override;

 private:
  engine::Ref<engine::GameObject> 归属节点;  ///< the content node, found on creation
  engine::ScopedConnection 布置小地图_;
};
