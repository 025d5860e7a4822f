#pragma once
// An enumeration's value names written once each: ENGINE_ENUM_NAMES_OF(E, a, b, c) names
// E::a "a", E::b "b" and E::c "c", for data that says "主城" and dumps that read the same.
// An enumeration whose stored names differ from its enumerators keeps ENGINE_ENUM_NAMES.
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/Reflect.h"

#define ENGINE_ENUM_NAMES_OF(E, ...)                          \
  template <>                                                 \
  struct engine::EnumNames<E> {                               \
    static constexpr std::pair<E, const char*> values[] = {   \
        ENGINE_FOR_EACH_(ENGINE_ENUM_NAME_, E, __VA_ARGS__)}; \
    static constexpr std::size_t count = std::size(values);   \
  }
#define ENGINE_ENUM_NAME_(E, value) {E::value, #value},
