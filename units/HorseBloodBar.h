#pragma once
// The bar of the health of the mount a unit rides; the unit shows it only while riding.
#include "units/血条.h"

class HorseBloodBar : public 血条 {
  ENGINE_COMPONENT(HorseBloodBar)
 protected:
  [[nodiscard]] float 显示值(const 士兵& unit) const override;
  [[nodiscard]] float 最大值(const 士兵& unit) const override;
};
