#pragma once
// The store of a warehouse, on a child of the warehouse building: one count of units that
// both of its triggers fill and empty, whatever resource each trigger moves. While the
// building stands the store bar, a second display node and both triggers are shown; at
// level 0 (unbuilt or demolished) they are hidden and the count waits for the rebuild.
#include "platform/reflect/Reflect.h"

class 仓库数据;
class 仓库触发器;
class 建筑;
class 资源进度条;

class 仓库控制 : public engine::Component {
  ENGINE_COMPONENT(仓库控制)
 public:
  int 当前值 = 0;                                ///< units in store
  engine::Ref<资源进度条> _资源进度条1;          ///< the store bar, written by both triggers
  engine::Ref<仓库触发器> _仓库触发器1;          ///< first trigger
  engine::Ref<engine::GameObject> _资源进度条2;  ///< a display node shown with the bar
  engine::Ref<仓库触发器> _仓库触发器2;          ///< second trigger
  engine::Ref<建筑> _建筑;          ///< the warehouse, the parent's 建筑; looked up on first need
  engine::Ref<仓库数据> _仓库数据;  ///< the parent's capacity table, found on start

  /// The store's capacity at the warehouse's level, units; 0 without a capacity table.
  [[nodiscard]] int 最大值() const;
  /// The warehouse stands and its bar is shown and has had its first frame.
  [[nodiscard]] bool 使用中() const;

  void onStart() override;
  void onUpdate() override;

 private:
  建筑* 所属建筑();
  void 显示全部(bool shown);
};
