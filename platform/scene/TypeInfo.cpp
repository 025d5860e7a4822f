/*
 * Keeps the component type tables by name and answers look-ups in them. A look-up starts at the
 * type asked and climbs the base links, so a derived type's entry hides a base's of the same name.
 * Tables are held by pointer, so addresses handed out stay good as more types are added.
 */
#include "platform/scene/TypeInfo.h"

#include <cassert>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace engine {
namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> t;
  return t;
}
}  // namespace

Json FieldInfo::dump(const Component& c) const {
  return dumper(*this, c);
}

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    for (const auto& f : t->fields) {
      if (f.name == fieldName) return &f;
    }
  }
  return nullptr;
}

void TypeInfo::forEachField(const std::function<void(const FieldInfo&)>& fn) const {
  // With C derived from B and B from A, the order is A, B, C. A name declared at two levels is
  // visited twice, though field() finds only the nearest.
  if (base) base->forEachField(fn);
  for (const auto& f : fields) fn(f);
}

const MemberCall* TypeInfo::receiver(std::string_view message) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (auto it = t->receivers.find(message); it != t->receivers.end()) {
      return &it->second;
    }
  }
  return nullptr;
}

const MemberCall* TypeInfo::callable(std::string_view callName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    if (auto it = t->callables.find(callName); it != t->callables.end()) {
      return &it->second;
    }
  }
  return nullptr;
}

std::string_view TypeInfo::callableName(std::string_view callName) const {
  for (const TypeInfo* t = this; t; t = t->base) {
    // Returns the table's own key, not the caller's text, so the scheduler can keep the view after
    // callName's storage is gone.
    if (auto it = t->callables.find(callName); it != t->callables.end()) return it->first;
  }
  return {};
}

const TypeInfo* TypeRegistry::find(std::string_view name) {
  auto& t = types();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> TypeRegistry::all() {
  std::vector<const TypeInfo*> out;
  for (auto& [name, info] : types()) out.push_back(info.get());
  return out;
}

TypeInfo& TypeRegistry::add(std::string name, const TypeInfo* base) {
  // A new name gets a null entry here, which tells it from a taken one.
  auto& slot = types()[name];
  if (slot) {
    // Data names a type by its name alone, so the second type could never be loaded and
    // would take the first one's fields; it gets a table of its own that no name finds.
    assert(!"two component types registered with one name");
    Log::error("two component types registered as " + name + "; the second is not loadable");
    // Kept apart from types(), so all() does not list these tables either.
    static std::vector<std::unique_ptr<TypeInfo>> unnamed;
    unnamed.push_back(std::make_unique<TypeInfo>());
    unnamed.back()->name = std::move(name);
    unnamed.back()->base = base;
    return *unnamed.back();
  }
  slot = std::make_unique<TypeInfo>();
  slot->name = std::move(name);
  slot->base = base;
  return *slot;
}

}  // namespace engine
