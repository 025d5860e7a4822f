/*
 * Registers the abstract production type, which has no fields of its own.
 */
#include "units/造兵来源.h"

ENGINE_REGISTER(造兵来源, engine::Component) {}
