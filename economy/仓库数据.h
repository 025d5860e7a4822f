#pragma once
// The capacity table of a warehouse, on the warehouse building's own object: one entry per
// building level, level 0 included. The capacity follows the building's level as it is
// read, so an upgrade needs no further step.
#include <vector>

#include "platform/reflect/Reflect.h"

class 建筑;

class 仓库数据 : public engine::Component {
  ENGINE_COMPONENT(仓库数据)
 public:
  /// Entry n = units the store holds at building level n; typical {0, 30, 60, 100}.
  std::vector<int> 仓库每级存储上限列表;

  /// The capacity at the building's current level, units. A list too short for the level
  /// gives its last entry (an empty one 0), reported once.
  [[nodiscard]] int 最大值() const;

 private:
  建筑* 所属建筑() const;

  // Looked up and reported while the capacity is read, which a reader does not expect to
  // change the table.
  mutable engine::Ref<建筑> _建筑;  ///< the 建筑 on this object, looked up on first need
  mutable bool 列表过短已报告_ = false;
};
