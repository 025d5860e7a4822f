#include "units/单位快照.h"

#include "platform/scene/Time.h"

const std::vector<列表单位>& 单位快照::of(
    const std::vector<engine::Ref<engine::GameObject>>& list) {
  // Handles compare by slot and generation, so a list of new units never passes for the
  // old one, even right after a world reset.
  if (frame_ == engine::Time::frameCount() && refs_ == list) return entries_;
  frame_ = engine::Time::frameCount();
  refs_ = list;
  entries_.resize(list.size());
  for (std::size_t i = 0; i < list.size(); ++i) {
    engine::GameObject* o = list[i].get();
    entries_[i] = {o, 士兵::of(o), o ? o->position() : glm::vec3(0.0f)};
  }
  return entries_;
}

单位快照& 单位快照::敌人() {
  static 单位快照 snapshot;
  return snapshot;
}

单位快照& 单位快照::友方() {
  static 单位快照 snapshot;
  return snapshot;
}
