/*
 * Hands out numbered slots for live targets and takes them back, reusing freed slots before
 * growing the table.
 */
#include "platform/scene/Handle.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::slots() {
  // Starts with one slot, so the first index given out is 1 and 0 stays free.
  static std::vector<Slot> s(1);
  return s;
}

std::vector<uint32_t>& HandleTable::freeSlots() {
  static std::vector<uint32_t> f;
  return f;
}

HandleTable::Id HandleTable::acquire(void* target) {
  auto& s = slots();
  auto& f = freeSlots();
  uint32_t index;
  if (!f.empty()) {
    index = f.back();
    f.pop_back();
  } else {
    index = static_cast<uint32_t>(s.size());
    s.emplace_back();
  }
  s[index].target = target;
  return {index, s[index].generation};
}

void HandleTable::release(Id id) {
  auto& s = slots();
  // A second release of one Id fails the generation test, so its slot cannot enter the free list
  // twice.
  if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
  s[id.index].target = nullptr;
  ++s[id.index].generation;
  freeSlots().push_back(id.index);
}

void refMissing() {
  std::fputs("a Ref was dereferenced while its target is missing\n", stderr);
  std::abort();
}

}  // namespace engine
