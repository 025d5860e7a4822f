/*
 * Turns each trigger entry into a signal, whatever collider entered.
 */
#include "siege/投石车触发器.h"

#include "siege/SiegeSignals.h"

ENGINE_REGISTER(投石车触发器, engine::Component) {}

void 投石车触发器::onTriggerEnter(engine::Collider& /*other*/) {
  SiegeSignals::投石车商务实现.emit();
}
