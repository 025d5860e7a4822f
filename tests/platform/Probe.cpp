/*
 * Registers Probe's fields, receiver and callable by name, and picks events out of its shared log
 * by prefix.
 */
#include "tests/platform/Probe.h"

ENGINE_REGISTER(Probe, engine::Component) {
  ENGINE_FIELDS(t, label, ticks, other);
  t.receiver("受伤", &Probe::受伤);
  t.callable("tick", &Probe::tick);
}

std::vector<std::string> eventsWith(const std::string& prefix) {
  std::vector<std::string> out;
  for (const auto& e : Probe::events) {
    if (e.rfind(prefix, 0) == 0) out.push_back(e);
  }
  return out;
}
