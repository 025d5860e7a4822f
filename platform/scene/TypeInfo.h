#pragma once
// The one table per component type: its fields (serving loading, dumping and tests), the
// by-name message receivers and the names it can be invoked by.
// It sits in the scene layer because objects dispatch messages and calls through it; the
// codecs that fill and dump the fields are the reflect layer's, above.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace engine {

class Component;
class LoadContext;
template <class T>
class TypeBuilder;
using Json = nlohmann::ordered_json;

/// Hashes a name as its bytes, so that a table keyed by std::string is searched by a
/// string_view without building a string.
struct NameHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view name) const noexcept {
    return std::hash<std::string_view>{}(name);
  }
};
template <class Value>
using NameTable = std::unordered_map<std::string, Value, NameHash, std::equal_to<>>;

/// The single optional argument of a by-name message.
using MessageArg = std::variant<std::monostate, float, int, bool, std::string>;

/// One row of a type's field table. A row is data: its name, the member it stands for and
/// two plain functions shared by every field of the same value type, which read the member
/// back from the row. (A closure per field cost the web module a function object, its
/// table of operations and its type's name for every field of every component.)
struct FieldInfo {
  using LoadFn = void (*)(const FieldInfo&, Component&, const Json&, LoadContext&);
  using DumpFn = Json (*)(const FieldInfo&, const Component&);
  /// Room for a pointer to a data member, which is an offset on every ABI we build for.
  static constexpr std::size_t MEMBER_BYTES = 2 * sizeof(void*);

  std::string name;
  LoadFn loader = nullptr;  ///< null for a value computed for dumps only
  DumpFn dumper = nullptr;
  /// The `V Component::*` that the functions read, kept as its bytes.
  alignas(void*) unsigned char member[MEMBER_BYTES] = {};

  [[nodiscard]] bool loadable() const { return loader != nullptr; }
  void load(Component& c, const Json& j, LoadContext& ctx) const { loader(*this, c, j, ctx); }
  [[nodiscard]] Json dump(const Component& c) const;
};

/// A message receiver or a callable: a plain function shared by every entry whose member
/// function takes the same argument, and that member function kept as its bytes (a closure
/// per entry cost the web module a function object, its table of operations and its type's
/// name for each of several hundred receivers).
struct MemberCall {
  using Fn = void (*)(const MemberCall&, Component&, const MessageArg&);
  /// Room for a pointer to a member function, two words on every ABI we build for.
  static constexpr std::size_t MEMBER_BYTES = 2 * sizeof(void*);

  Fn call = nullptr;
  alignas(void*) unsigned char member[MEMBER_BYTES] = {};

  void operator()(Component& c, const MessageArg& arg) const { call(*this, c, arg); }
  void operator()(Component& c) const { call(*this, c, MessageArg{}); }
};

struct TypeInfo {
  std::string name;
  const TypeInfo* base = nullptr;
  std::unique_ptr<Component> (*create)() = nullptr;  ///< null for abstract types
  std::vector<FieldInfo> fields;                     ///< own fields, declaration order
  /// Whether the type or a base between it and Component has a frame hook; the frame
  /// skips the others (most components: meshes, colliders, bodies) without a call.
  bool updates = true;
  /// Counts the changes to which components of this type or a derived one are active
  /// (World::activityVersion(type)); kept here, as the type table lives as long as the world.
  mutable std::uint64_t activity = 0;
  NameTable<MemberCall> receivers;
  NameTable<MemberCall> callables;

  [[nodiscard]] bool isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base) {
      if (t == &other) return true;
    }
    return false;
  }
  /// A field of this type or of a base type; null when there is none.
  [[nodiscard]] const FieldInfo* field(std::string_view fieldName) const;
  /// Every field, base types' fields first.
  void forEachField(const std::function<void(const FieldInfo&)>& fn) const;
  [[nodiscard]] const MemberCall* receiver(std::string_view message) const;
  [[nodiscard]] const MemberCall* callable(std::string_view callName) const;
  /// The callable's registered name: a view that lives as long as the type table.
  [[nodiscard]] std::string_view callableName(std::string_view callName) const;
};

class TypeRegistry {
 public:
  [[nodiscard]] static const TypeInfo* find(std::string_view name);
  [[nodiscard]] static std::vector<const TypeInfo*> all();
  /// A new type table; a name taken already asserts in debug builds and, in release, logs
  /// an error and returns a table that no name finds.
  static TypeInfo& add(std::string name, const TypeInfo* base);
};

}  // namespace engine
