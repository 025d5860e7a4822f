#pragma once
// What a soldier needs of the production that made it; the soldier production of the
// economy (造兵控制), built above units/, implements it. A soldier reaches it through its
// 造兵控制 reference, so a unit made by anything else simply has none.
#include <string>

class 造兵来源 {
 public:
  virtual ~造兵来源() = default;
  /// One soldier of this production died (its 当前存在士兵数 goes down by one).
  virtual void 士兵减少() = 0;
  /// The 生成士兵名称 of the production's building: the kind that picks the muster point.
  [[nodiscard]] virtual std::string 生成士兵名称() const = 0;
};
