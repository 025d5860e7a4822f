/*
 * Feeds the base bar with the unit's current and maximum mount health, read at each call.
 */
#include "units/HorseBloodBar.h"

#include "units/士兵.h"

ENGINE_REGISTER(HorseBloodBar, 血条) {}

float HorseBloodBar::显示值(const 士兵& unit) const {
  return unit.horseHealth;
}
float HorseBloodBar::最大值(const 士兵& unit) const {
  return unit.horseMaxHealth;
}
