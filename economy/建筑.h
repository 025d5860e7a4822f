#pragma once
// A building of the base: a build spot the hero pays into, rising level by level. It owns
// one scene node per level (index = level, node 0 the empty spot); the node of the current
// level is shown and the others hidden. Each level node carries a 等级控制 that offers the
// next level and upgrades the building when it is paid.
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

class 建筑 : public engine::Component {
  ENGINE_COMPONENT(建筑)
 public:
  建筑类型 _建筑类型 = 建筑类型::NullType;
  int 当前等级 = 0;  ///< the level shown; 0 = not built. A main city takes GameGlobal::主城等级
  int 最大等级 = 0;  ///< highest level
  std::vector<engine::Ref<engine::GameObject>> 等级列表;  ///< level nodes, index = level
  engine::Ref<engine::GameObject> 启动删除的节点;         ///< destroyed when the building is made
  /// Names the building's models and soldiers; for an infantry barracks, the chosen general.
  std::string 生成士兵名称;
  int 金币总消耗 = 0;  ///< gold prices paid since the last demolition
  /// The demolition trigger, shown once the top level is reached; optional. On demolition
  /// it is handed the refund (金币总消耗) through its receiver "拆除", taking an int.
  engine::Ref<engine::Component> 拆除控制;

  /// Every building of the current scene, in order of creation. Emptied by the scene reset.
  [[nodiscard]] static const std::vector<engine::Ref<建筑>>& 建筑列表();
  /// The armoury reached a new level (GameGlobal::武器库等级 is set): the scene's weapon
  /// forge, built above the buildings, listens and refreshes its weapons.
  static inline engine::Signal<> 武器库升级;
  /// A caravan building reached a new level: its caravan service, built above the
  /// buildings, listens and answers for its own building.
  static inline engine::Signal<建筑&> 商队升级;

  /// The reaction to a new level, by kind (main city, caravan, armoury, stable).
  void 升级触发();
  /// Back to level 0: models removed, payments to make again, the refund handed to the
  /// demolition trigger.
  void 拆除();

  void onCreate() override;
  void onDestroy() override;
};
