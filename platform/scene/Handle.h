#pragma once
// Generational handles: a Ref names an object or component by slot and generation, so a
// reference to something destroyed reads as missing instead of dangling.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

class HandleTable {
 public:
  struct Id {
    uint32_t index = 0;  ///< slot number; 0 is never used, so a default Id is "none"
    uint32_t generation = 0;
  };

  static Id acquire(void* target);
  /// Ends the slot's current generation; every Id taken before reads as missing from now on.
  static void release(Id id);
  [[nodiscard]] static void* resolve(Id id) {
    auto& s = slots();
    if (id.index == 0 || id.index >= s.size()) return nullptr;
    const Slot& slot = s[id.index];
    return slot.generation == id.generation ? slot.target : nullptr;
  }

 private:
  struct Slot {
    void* target = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& slots();
  static std::vector<uint32_t>& freeSlots();
};

/// Stops the program: a missing handle was dereferenced. Out of line, so the check costs a
/// branch at each use.
[[noreturn]] void refMissing();

/// A handle to an object or component that may be destroyed. Copyable, cheap, and never
/// dangling: get() answers null once the target is gone.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  /// Takes the handle of a live target (anything with handleId()).
  Ref(T* target) {
    if (target) id_ = target->handleId();
  }
  template <class U>
  Ref(const Ref<U>& other) requires std::is_convertible_v<U*, T*> {
    if (U* u = other.get()) id_ = static_cast<T*>(u)->handleId();
  }

  /// Slots hold the target as its handle base (GameObject or Component), so the cast back
  /// goes through that type and stays right under multiple inheritance.
  [[nodiscard]] T* get() const {
    return static_cast<T*>(static_cast<typename T::HandleBase*>(HandleTable::resolve(id_)));
  }
  /// Reaching through a missing handle is a programmer error (test exists() first). Every
  /// build stops at it with one line, rather than running on through a null
  /// pointer into memory it does not own.
  T* operator->() const {
    T* t = get();
    if (!t) refMissing();
    return t;
  }
  T& operator*() const {
    T* t = get();
    if (!t) refMissing();
    return *t;
  }
  explicit operator bool() const { return get() != nullptr; }
  [[nodiscard]] bool exists() const { return get() != nullptr; }
  void reset() { id_ = {}; }
  /// The slot and generation named, also once the target is gone (for ordering handles).
  [[nodiscard]] HandleTable::Id id() const { return id_; }

  friend bool operator==(const Ref& a, const Ref& b) {
    return a.id_.index == b.id_.index && a.id_.generation == b.id_.generation;
  }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  HandleTable::Id id_;
};

}  // namespace engine
