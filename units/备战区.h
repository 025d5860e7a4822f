#pragma once
// The staging area: hands out muster points by soldier kind, each kind cycling through
// its own points.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

class 备战区 : public engine::Component {
  ENGINE_COMPONENT(备战区)
 public:
  std::vector<engine::Ref<engine::GameObject>> 步兵备战点列表;
  std::vector<engine::Ref<engine::GameObject>> 神庙备战点列表;  ///< serves the kind "巫师"
  std::vector<engine::Ref<engine::GameObject>> 骑兵备战点列表;
  int 步兵备战点索引 = 0;
  int 神庙备战点索引 = 0;
  int 骑兵备战点索引 = 0;

  /// The next muster point of the kind ("巫师", "骑兵"; anything else is infantry); the
  /// zero vector when that kind has no point left to give.
  glm::vec3 获取节点(const std::string& name);
};
