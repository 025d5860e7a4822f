#pragma once
// A unit list (GameGlobal's enemy or friendly list) with each entry's object, body and
// position looked up once per frame: in a battle hundreds of AIs read the same list every
// frame, and finding a body and a world position is most of what a read costs. Health is
// still read through the body at each use, so a unit killed mid-frame is skipped at once.
// The nearest-unit question that every AI asks every frame goes through a grid of the
// entries' positions, so a battle's cost grows with its units and not with their square.
#include <cstddef>
#include <glm/glm.hpp>
#include <vector>

#include "platform/nav/NavGrid.h"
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
  using 列表 = std::vector<engine::Ref<engine::GameObject>>;

  /// The entries of the list as this frame found them. Taken afresh when the frame changed
  /// or the list was added to or taken from; positions are those at the first read of the
  /// frame, which is where every unit stands until the movement systems run after the
  /// frame hooks.
  const std::vector<列表单位>& of(const 列表& list);

  /// The nearest living entry (the first listed of equally near ones), or null; its squared
  /// distance goes to bestDistance2. The answer of a scan of every entry, found through
  /// the grid.
  engine::GameObject* 最近存活(const 列表& list, const glm::vec3& from, float& bestDistance2);
  /// The first listed living entry within the distance, or null: the answer of a scan in
  /// list order that stops at the first one in range.
  const 列表单位* 首个在内(const 列表& list, const glm::vec3& from, float distance);

  static 单位快照& 敌人();
  static 单位快照& 友方();

 private:
  [[nodiscard]] bool sameList(const 列表& list) const;
  void buildGrid();
  /// Whether queries go through the grid: enough entries, all of them finite, and a
  /// finite point to ask from.
  [[nodiscard]] bool useGrid(const glm::vec3& from);

  long frame_ = -1;
  // What tells a changed list apart without comparing every entry on every read: the
  // lists change by appending, erasing and clearing, and each of those moves its size or
  // its ends (handles are never reused for a new object).
  std::size_t size_ = 0;
  const void* data_ = nullptr;
  engine::HandleTable::Id front_, back_;
  std::vector<列表单位> entries_;

  bool gridReady_ = false;
  bool gridUsable_ = false;  ///< every position finite
  engine::NavGrid grid_;
  std::vector<glm::vec2> points_;
  glm::vec2 lo_{0.0f}, hi_{0.0f};
};
