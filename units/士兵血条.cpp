/*
 * Feeds the shared bar the unit's current health and its maximum.
 */
#include "units/士兵血条.h"

#include "units/士兵.h"

ENGINE_REGISTER(士兵血条, 血条) {}

float 士兵血条::显示值(const 士兵& unit) const {
  return unit.生命值;
}
float 士兵血条::最大值(const 士兵& unit) const {
  return unit.最大生命值;
}
