#pragma once
// What the units need of a soldier production; the economy's 造兵控制, built above units/,
// is one. It is a component type of its own so that the units can find every production of
// the scene (the battle-start zone asks whether any has a living soldier) without naming
// the economy. A soldier reaches its production through its 造兵控制 reference, so a unit
// made by anything else simply has none.
#include <string>

#include "platform/reflect/Reflect.h"

class 造兵来源 : public engine::Component {
  ENGINE_COMPONENT(造兵来源)
 public:
  /// One soldier of this production died (its 当前存在士兵数 goes down by one).
  virtual void 士兵减少() = 0;
  /// The army was disbanded between two small stages: the production may make a full one.
  virtual void 清空士兵数() {
    while (存在士兵数() > 0) 士兵减少();
  }
  /// The 生成士兵名称 of the production's building: the kind that picks the muster point.
  [[nodiscard]] virtual std::string 生成士兵名称() const = 0;
  /// Soldiers made here and still alive (its 当前存在士兵数).
  [[nodiscard]] virtual int 存在士兵数() const = 0;
};
