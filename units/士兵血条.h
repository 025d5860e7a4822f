#pragma once
// The bar of a unit's own health.
#include "units/血条.h"

class 士兵血条 : public 血条 {
  ENGINE_COMPONENT(士兵血条)
 protected:
  [[nodiscard]] float 显示值(const 士兵& unit) const override;
  [[nodiscard]] float 最大值(const 士兵& unit) const override;
};
