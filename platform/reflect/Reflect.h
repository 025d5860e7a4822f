#pragma once
// Declaring a component type: ENGINE_COMPONENT in the class, ENGINE_REGISTER in the source
// with the field table, receivers and callable names.
//
//   class 士兵 : public engine::Component {
//     ENGINE_COMPONENT(士兵)
//    public:
//     float 生命值 = 100;
//     float 攻击力 = 1;
//     void 回城();
//   };
//   ENGINE_REGISTER(士兵, engine::Component) {
//     ENGINE_FIELDS(t, 生命值, 攻击力);  // each field under its member's own name
//     t.receiver("回城", &士兵::回城);
//   }
//
// A field whose data name differs from its member keeps the long form:
// t.field("component", &UIPanel::componentName).
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/reflect/FieldCodec.h"
#include "platform/scene/Component.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

// Outside the builder, so that there is one instance per value type, not per component.
namespace fieldRow {
template <class V>
V Component::*memberOf(const FieldInfo& f) {
  V Component::*member = nullptr;
  std::memcpy(&member, f.member, sizeof member);
  return member;
}
template <class V>
void load(const FieldInfo& f, Component& c, const Json& j, LoadContext& ctx) {
  FieldCodec<V>::load(c.*memberOf<V>(f), j, ctx);
}
template <class V>
Json dump(const FieldInfo& f, const Component& c) {
  return FieldCodec<V>::dump(c.*memberOf<V>(f));
}
}  // namespace fieldRow

namespace memberRow {
template <class A>
struct BaseMember {
  using type = void (Component::*)(A);
};
template <>
struct BaseMember<void> {
  using type = void (Component::*)();
};
template <class Arg>
Arg messageArgAs(const MessageArg& arg) {
  if (auto* v = std::get_if<Arg>(&arg)) return *v;
  if constexpr (std::is_arithmetic_v<Arg>) {
    if (auto* f = std::get_if<float>(&arg)) return static_cast<Arg>(*f);
    if (auto* i = std::get_if<int>(&arg)) return static_cast<Arg>(*i);
    if (auto* b = std::get_if<bool>(&arg)) return static_cast<Arg>(*b);
  }
  return Arg{};
}
/// A is the member function's parameter, or void for one that takes none.
template <class A>
void call(const MemberCall& row, Component& c, const MessageArg& arg) {
  typename BaseMember<A>::type fn = nullptr;
  std::memcpy(&fn, row.member, sizeof fn);
  if constexpr (std::is_void_v<A>) {
    (c.*fn)();
  } else {
    (c.*fn)(messageArgAs<std::decay_t<A>>(arg));
  }
}
}  // namespace memberRow

template <class T>
class TypeBuilder {
 public:
  using Type = T;

  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  template <class V>
  TypeBuilder& field(const std::string& name, V T::*member) {
    // As a member of the base, the pointer serves every component type with a V field
    // through one pair of functions; a component is always reached as its own type.
    auto asBase = static_cast<V Component::*>(member);
    static_assert(sizeof asBase <= FieldInfo::MEMBER_BYTES);
    FieldInfo f;
    f.name = name;
    f.loader = &fieldRow::load<V>;
    f.dumper = &fieldRow::dump<V>;
    std::memcpy(f.member, &asBase, sizeof asBase);
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// A value computed on demand, shown in dumps only. The getter captures nothing.
  template <class F>
  TypeBuilder& computed(const std::string& name, F) {
    static_assert(std::is_empty_v<F>, "a computed field's getter captures nothing");
    FieldInfo f;
    f.name = name;
    f.dumper = &dumpComputed<F>;
    info_.fields.push_back(std::move(f));
    return *this;
  }

  TypeBuilder& receiver(const std::string& message, void (T::*fn)()) {
    info_.receivers[message] = memberCall<void>(fn);
    return *this;
  }

  template <class A>
  TypeBuilder& receiver(const std::string& message, void (T::*fn)(A)) {
    info_.receivers[message] = memberCall<A>(fn);
    return *this;
  }

  TypeBuilder& callable(const std::string& callName, void (T::*fn)()) {
    info_.callables[callName] = memberCall<void>(fn);
    return *this;
  }

 private:
  template <class F>
  static Json dumpComputed(const FieldInfo&, const Component& c) {
    const T& self = static_cast<const T&>(c);
    return FieldCodec<std::decay_t<decltype(F{}(self))>>::dump(F{}(self));
  }

  /// As a member of the base, the pointer serves every component type whose member takes
  /// an A through one trampoline; a component is always reached as its own type.
  template <class A, class Fn>
  static MemberCall memberCall(Fn fn) {
    auto asBase = static_cast<typename memberRow::BaseMember<A>::type>(fn);
    static_assert(sizeof asBase <= MemberCall::MEMBER_BYTES);
    MemberCall call;
    call.call = &memberRow::call<A>;
    std::memcpy(call.member, &asBase, sizeof asBase);
    return call;
  }

  TypeInfo& info_;
};

template <class T, class Base>
TypeInfo& defineType(const char* name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo& info = TypeRegistry::add(name, &Base::staticType());
  info.updates = !std::is_same_v<decltype(&T::onUpdate), void (Component::*)()>;
  if constexpr (!std::is_abstract_v<T>) {
    info.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
  }
  TypeBuilder<T> builder(info);
  describe(builder);
  return info;
}

}  // namespace engine

// staticType must be public because the registration of a derived type calls it. The closing
// private: restores the default access of a class for the members that follow.
#define ENGINE_COMPONENT(T)                                      \
 public:                                                         \
  static engine::TypeInfo& staticType();                         \
  const engine::TypeInfo& type() const override {                \
    return staticType();                                         \
  }                                                              \
  /* A member, so the type table may name private operations. */ \
  static void describeType(engine::TypeBuilder<T>& t);           \
                                                                 \
 private:

// The constant forces registration at startup even if nothing else mentions the type. T must be an
// unqualified name, since it is pasted into an identifier, so the macro belongs in the type's own
// namespace. The last line is left open for the braces that follow the macro.
#define ENGINE_REGISTER(T, Base)                                                       \
  engine::TypeInfo& T::staticType() {                                                  \
    static engine::TypeInfo& info = engine::defineType<T, Base>(#T, &T::describeType); \
    return info;                                                                       \
  }                                                                                    \
  [[maybe_unused]] static const bool engineRegistered_##T = (T::staticType(), true);   \
  void T::describeType([[maybe_unused]] engine::TypeBuilder<T>& t)

// ENGINE_FIELDS(t, a, b, ...) is t.field("a", &T::a); t.field("b", &T::b); ... in that
// order. The expansion passes allow a few hundred names in one list.
#define ENGINE_FIELDS(t, ...) ENGINE_FOR_EACH_(ENGINE_FIELD_, t, __VA_ARGS__)
// The class is recovered from the type of t, so the list need not repeat it.
#define ENGINE_FIELD_(t, member) \
  t.field(#member, &std::remove_reference_t<decltype(t)>::Type::member);

// Kept apart from ENGINE_FOR_EACH_AGAIN_ so that name is not followed by a parenthesis until the
// next scan; called directly, the step macro would be blocked from expanding within itself.
#define ENGINE_PARENS_ ()
// Each level makes four calls of the one below, giving 4 * 4 * 4 * 4 = 256 innermost rescans, and
// each rescan can advance the list by a name.
#define ENGINE_EXPAND_(...) \
  ENGINE_EXPAND4_(ENGINE_EXPAND4_(ENGINE_EXPAND4_(ENGINE_EXPAND4_(__VA_ARGS__))))
#define ENGINE_EXPAND4_(...) \
  ENGINE_EXPAND3_(ENGINE_EXPAND3_(ENGINE_EXPAND3_(ENGINE_EXPAND3_(__VA_ARGS__))))
#define ENGINE_EXPAND3_(...) \
  ENGINE_EXPAND2_(ENGINE_EXPAND2_(ENGINE_EXPAND2_(ENGINE_EXPAND2_(__VA_ARGS__))))
#define ENGINE_EXPAND2_(...) \
  ENGINE_EXPAND1_(ENGINE_EXPAND1_(ENGINE_EXPAND1_(ENGINE_EXPAND1_(__VA_ARGS__))))
#define ENGINE_EXPAND1_(...) __VA_ARGS__
#define ENGINE_FOR_EACH_(macro, a, ...) \
  __VA_OPT__(ENGINE_EXPAND_(ENGINE_FOR_EACH_STEP_(macro, a, __VA_ARGS__)))
// For members p and q, the first step emits the field call for p and leaves a deferred step
// holding q; the next scan expands that, and __VA_OPT__ then ends the chain.
#define ENGINE_FOR_EACH_STEP_(macro, a, x, ...) \
  macro(a, x) __VA_OPT__(ENGINE_FOR_EACH_AGAIN_ ENGINE_PARENS_(macro, a, __VA_ARGS__))
#define ENGINE_FOR_EACH_AGAIN_() ENGINE_FOR_EACH_STEP_
