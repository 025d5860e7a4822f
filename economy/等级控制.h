#pragma once
// The control of one level node of a building: it decides whether the node's level can be
// bought yet, shows either the payment bar and trigger or the unlock-requirement panel,
// and, once the trigger is paid, raises the building one level, builds the next level's
// model and has every other building re-check what it offers half a second later.
#include "core/Enums.h"
#include "platform/reflect/Reflect.h"

class 建筑;
class 建筑触发器;
class 资源进度条;

namespace engine::ui {
class UIPanel;
}

class 等级控制 : public engine::Component {
  ENGINE_COMPONENT(等级控制)
 public:
  /// Main city only: the model copied onto this node when the building reaches its level.
  engine::AssetPath 模型加载;
  /// Shown while the prerequisite is unmet; its controller "c1" has a page per level.
  engine::Ref<engine::ui::UIPanel> 解锁需求显示;
  engine::Ref<资源进度条> _资源进度条;             ///< this level's payment bar
  engine::Ref<建筑触发器> _建筑触发器;             ///< this level's payment trigger
  engine::Ref<engine::GameObject> 下级节点;        ///< the next level's node; none on the top level
  建筑类型 前置条件建筑类型 = 建筑类型::NullType;  ///< a building of this kind must exist ...
  int 前置等级 = 0;                                ///< ... at this level or higher
  int 升级金币 = 0;         ///< gold price; 1 or more means the level is paid in gold
  int 升级食物 = 0;         ///< food price, used when 升级金币 is 0 or less
  float 当前数值 = 0;       ///< what the level gives (a catapult tower's damage per hit)
  engine::Ref<建筑> _建筑;  ///< the owning building (the parent's), looked up on first need

  /// Offers this level, shows what it waits for, or shows nothing (also the message
  /// "刷新数据", sent by the bar before its first frame).
  void 刷新数据();
  /// The level is paid: the building rises one level (called by the trigger).
  void 升级();
  /// Makes the model of the building's new level on this node.
  void 建造();
  /// Destroys the model made by 建造; nothing when there is none.
  void 拆除当前建筑();
  /// The owning building; null (with one error) when the node has none above it.
  [[nodiscard]] 建筑* 所属建筑();
  [[nodiscard]] engine::GameObject* 当前模型() const { return 当前建筑.get(); }

 private:
  /// Called by name 0.5 s after an upgrade: every other building re-checks its levels.
  void 刷新所有等级控制();
  void 隐藏全部();

  engine::Ref<engine::GameObject> 当前建筑;  ///< the model made by 建造
  bool 缺少建筑已报告_ = false;
};
