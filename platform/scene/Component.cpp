/*
 * Gives each component a handle for exactly its lifetime and hands delayed calls to the world's
 * scheduler, where one-shot and repeating calls take the same route. A switched flag is reported
 * to the world before the component's own hook runs.
 */
#include "platform/scene/Component.h"

#include "platform/scene/TypeInfo.h"
#include "platform/scene/World.h"

namespace engine {

TypeInfo& Component::staticType() {
  static TypeInfo& info = TypeRegistry::add("Component", nullptr);
  return info;
}

Component::Component() {
  id_ = HandleTable::acquire(static_cast<Component*>(this));
}

Component::~Component() {
  HandleTable::release(id_);
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World::activityChanged(*this);
  if (enabled) World::get().componentEnabled();
  // created_ is tested first, as owner_ is null until addComponent sets it. Under an inactive
  // object no hook runs here.
  if (!created_ || !owner_->activeInHierarchy()) return;
  if (enabled) {
    onEnable();
  } else {
    onDisable();
  }
}

void Component::invoke(std::string_view callName, double delay) {
  World::get().scheduler().add(*this, callName, delay, 0, false);
}

void Component::invokeRepeating(std::string_view callName, double delay, double rate) {
  World::get().scheduler().add(*this, callName, delay, rate, true);
}

void Component::cancelInvoke(std::string_view callName) {
  World::get().scheduler().cancel(*this, callName);
}

bool Component::isInvoking(std::string_view callName) const {
  return World::get().scheduler().pending(*this, callName);
}

}  // namespace engine
