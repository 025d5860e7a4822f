#include "units/备战区.h"

ENGINE_REGISTER(备战区, engine::Component) {
  ENGINE_FIELDS(t, 步兵备战点列表, 神庙备战点列表, 骑兵备战点列表, 步兵备战点索引, 神庙备战点索引,
                骑兵备战点索引);
}

glm::vec3 备战区::获取节点(const std::string& name) {
  auto* list = &步兵备战点列表;
  int* index = &步兵备战点索引;
  if (name == "巫师") {
    list = &神庙备战点列表;
    index = &神庙备战点索引;
  } else if (name == "骑兵") {
    list = &骑兵备战点列表;
    index = &骑兵备战点索引;
  }
  int count = static_cast<int>(list->size());
  if (*index < 0 || *index >= count) return glm::vec3(0.0f);
  const engine::Ref<engine::GameObject>& point = (*list)[static_cast<std::size_t>(*index)];
  // A point removed from the scene still takes its turn; the soldier goes to the origin.
  glm::vec3 at = point ? point->position() : glm::vec3(0.0f);
  if (++*index >= count) *index = 0;
  return at;
}
