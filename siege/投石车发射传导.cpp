/*
 * Relays the "Launch" message to the parent object; without a parent it is dropped.
 */
#include "siege/投石车发射传导.h"

ENGINE_REGISTER(投石车发射传导, engine::Component) {
  t.receiver("Launch", &投石车发射传导::Launch);
}

void 投石车发射传导::Launch() {
  if (engine::GameObject* catapult = gameObject().parent()) catapult->sendMessageUpwards("Launch");
}
