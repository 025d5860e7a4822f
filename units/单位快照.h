#pragma once
// A unit list (GameGlobal's enemy or friendly list) with each entry's object, body and
// position looked up once per frame: in a battle hundreds of AIs read the same list every
// frame, and finding a body and a world position is most of what a read costs. Health is
// still read through the body at each use, so a unit killed mid-frame is skipped at once.
#include <glm/glm.hpp>
#include <vector>

#include "platform/scene/GameObject.h"
#include "units/士兵.h"

struct 列表单位 {
  engine::GameObject* object = nullptr;  ///< null for a destroyed entry
  士兵* body = nullptr;                  ///< null when the object carries no unit
  glm::vec3 position{0.0f};

  /// Listed, existing and with health above 0, read now.
  [[nodiscard]] bool 存活() const { return body && body->生命值 > 0; }
};

class 单位快照 {
 public:
  /// The entries of the list as this frame found them. Taken afresh when the frame or the
  /// list's entries changed; positions are those at the first read of the frame, which is
  /// where every unit stands until the movement systems run after the frame hooks.
  const std::vector<列表单位>& of(const std::vector<engine::Ref<engine::GameObject>>& list);

  static 单位快照& 敌人();
  static 单位快照& 友方();

 private:
  long frame_ = -1;
  std::vector<engine::Ref<engine::GameObject>> refs_;
  std::vector<列表单位> entries_;
};
