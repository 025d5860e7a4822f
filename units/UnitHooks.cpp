/*
 * Hands out one shared set of hooks, built on first use.
 */
#include "units/UnitHooks.h"

UnitHooks& UnitHooks::get() {
  static UnitHooks hooks;
  return hooks;
}
