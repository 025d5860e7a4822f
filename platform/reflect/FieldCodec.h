#pragma once
// How each field type is read from scene data and written to a JSON dump.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <glm/glm.hpp>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/reflect/JsonExcerpt.h"
#include "platform/reflect/LoadContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/SceneEvent.h"

namespace engine {

using Json = nlohmann::ordered_json;

/// Names of an enumeration's values, so data can say "主城" and dumps read the same.
template <class E>
struct EnumNames {
  static constexpr std::pair<E, const char*>* values = nullptr;
  static constexpr std::size_t count = 0;
};

#define ENGINE_ENUM_NAMES(E, ...)                                        \
  template <>                                                            \
  struct engine::EnumNames<E> {                                          \
    static constexpr std::pair<E, const char*> values[] = {__VA_ARGS__}; \
    static constexpr std::size_t count = std::size(values);              \
  }

template <class E>
const char* enumName(E value) {
  for (std::size_t i = 0; i < EnumNames<E>::count; ++i) {
    if (EnumNames<E>::values[i].first == value) return EnumNames<E>::values[i].second;
  }
  return nullptr;
}

/// An asset path held by a field (a template, a clip); kept as text, loaded on use.
struct AssetPath {
  std::string path;
  [[nodiscard]] bool empty() const { return path.empty(); }
};

template <class V, class Enable = void>
struct FieldCodec;

/// A float written as the shortest decimal that reads back to it (0.6, not 0.6000000238).
inline Json floatJson(float v) {
  char buf[32];
#if defined(__cpp_lib_to_chars)
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
  if (ec != std::errc()) return static_cast<double>(v);
  return std::strtod(std::string(buf, end).c_str(), nullptr);
#else
  // Emscripten's libc++ has no floating-point to_chars: the fewest digits that read back.
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  return std::strtod(buf, nullptr);
#endif
}

/// Whether V can hold the JSON number: finite, and within V's range (a fraction read into
/// an integer drops toward zero). Out of range the conversion would be undefined behaviour.
template <class V>
requires(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) bool jsonNumberFits(const Json& j) {
  if (j.is_number_unsigned()) {
    if constexpr (std::is_integral_v<V>)
      return j.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<V>::max());
    return true;
  }
  if (j.is_number_integer()) {
    if constexpr (std::is_integral_v<V>) return std::in_range<V>(j.get<std::int64_t>());
    return true;
  }
  if (!j.is_number_float()) return false;
  double d = j.get<double>();
  if constexpr (std::is_integral_v<V>) {
    // Both ends are exact in double for every integer type up to 32 bits; for wider ones
    // they round outward by one step, and the strict comparison still keeps d inside.
    return d > static_cast<double>(std::numeric_limits<V>::min()) - 1.0 &&
           d < static_cast<double>(std::numeric_limits<V>::max()) + 1.0;
  }
  return std::abs(d) <= static_cast<double>(std::numeric_limits<V>::max());
}

/// Reads a JSON number into V when V can hold it; otherwise the value is refused with an
/// error naming the field, and out keeps its value.
template <class V>
requires(std::is_arithmetic_v<V> && !std::is_same_v<V, bool>) bool readNumber(V& out, const Json& j,
                                                                              LoadContext& ctx) {
  bool fits = jsonNumberFits<V>(j);
  if (!fits) {
    std::string field = ctx.fieldName();
    ctx.error((field.empty() ? std::string("a value") : "field " + field) + ": " + jsonExcerpt(j) +
              " is out of range for " + (std::is_integral_v<V> ? "an integer" : "a number") +
              "; the default is kept");
    return false;
  }
  out = j.get<V>();
  return true;
}

template <class V>
requires std::is_arithmetic_v<V>
struct FieldCodec<V> {
  static void load(V& out, const Json& j, LoadContext& ctx) {
    if constexpr (std::is_same_v<V, bool>) {
      if (j.is_boolean()) {
        out = j.get<bool>();
        return;
      }
    } else if (j.is_number()) {
      readNumber(out, j, ctx);
      return;
    }
    ctx.error("expected " + std::string(std::is_same_v<V, bool> ? "a boolean" : "a number") +
              ", got " + jsonExcerpt(j));
  }
  static Json dump(const V& v) {
    if constexpr (std::is_same_v<V, float>)
      return floatJson(v);
    else
      return v;
  }
};

template <>
struct FieldCodec<std::string> {
  static void load(std::string& out, const Json& j, LoadContext& ctx) {
    if (j.is_string())
      out = j.get<std::string>();
    else
      ctx.error("expected a text, got " + jsonExcerpt(j));
  }
  static Json dump(const std::string& v) { return v; }
};

template <>
struct FieldCodec<AssetPath> {
  static void load(AssetPath& out, const Json& j, LoadContext& ctx) {
    if (j.is_string())
      out.path = j.get<std::string>();
    else if (!j.is_null())
      ctx.error("expected an asset path, got " + jsonExcerpt(j));
  }
  static Json dump(const AssetPath& v) { return v.path.empty() ? Json() : Json(v.path); }
};

template <glm::length_t N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static void load(V& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array() || j.size() != N) {
      ctx.error("expected " + std::to_string(N) + " numbers, got " + jsonExcerpt(j));
      return;
    }
    V read = out;
    for (glm::length_t i = 0; i < N; ++i) {
      if (!j[i].is_number()) {
        ctx.error("expected a number, got " + jsonExcerpt(j[i]));
        return;
      }
      if (!readNumber(read[i], j[i], ctx)) return;
    }
    out = read;
  }
  static Json dump(const V& v) {
    Json a = Json::array();
    for (glm::length_t i = 0; i < N; ++i) a.push_back(floatJson(v[i]));
    return a;
  }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
  static void load(E& out, const Json& j, LoadContext& ctx) {
    if (j.is_number_integer()) {
      std::underlying_type_t<E> v{};
      if (readNumber(v, j, ctx)) out = static_cast<E>(v);
      return;
    }
    if (j.is_string()) {
      for (std::size_t i = 0; i < EnumNames<E>::count; ++i) {
        if (j.get<std::string>() == EnumNames<E>::values[i].second) {
          out = EnumNames<E>::values[i].first;
          return;
        }
      }
    }
    ctx.error("unknown enumeration value " + jsonExcerpt(j));
  }
  static Json dump(const E& v) {
    if (const char* n = enumName(v)) return n;
    return static_cast<int>(v);
  }
};

/// A reference to an object, or to a component of type T on the named object.
template <class T>
struct FieldCodec<Ref<T>> {
  static void load(Ref<T>& out, const Json& j, LoadContext& ctx) {
    if (j.is_null()) {
      out.reset();
      return;
    }
    if (!j.is_string()) {
      ctx.error("expected an object path, got " + jsonExcerpt(j));
      return;
    }
    ctx.deferReference(j.get<std::string>(), [&out, where = ctx.place(),
                                              path = j.get<std::string>()](GameObject* target) {
      if constexpr (std::is_same_v<T, GameObject>) {
        out = target;
      } else {
        T* c = target->getComponent<T>();
        if (!c) {
          Log::error(where.text() + ": bad reference: " + path + " has no " + T::staticType().name);
        }
        out = c;
      }
    });
  }
  static Json dump(const Ref<T>& v) {
    if constexpr (std::is_same_v<T, GameObject>) {
      return v ? Json(v->path()) : Json();
    } else {
      return v ? Json(v->gameObject().path()) : Json();
    }
  }
};

template <class V>
struct FieldCodec<std::vector<V>> {
  static void load(std::vector<V>& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.error("expected a list, got " + jsonExcerpt(j));
      return;
    }
    // Elements are filled in place, so the list must not reallocate after references
    // have been deferred into it.
    out.assign(j.size(), V{});
    for (std::size_t i = 0; i < j.size(); ++i) FieldCodec<V>::load(out[i], j[i], ctx);
  }
  static Json dump(const std::vector<V>& v) {
    Json a = Json::array();
    for (const auto& e : v) a.push_back(FieldCodec<V>::dump(e));
    return a;
  }
};

template <>
struct FieldCodec<SceneEvent> {
  static void load(SceneEvent& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.error("an event is a list of {target, message}");
      return;
    }
    out.bindings.assign(j.size(), {});
    for (std::size_t i = 0; i < j.size(); ++i) {
      const Json& b = j[i];
      if (!b.is_object() || !b.contains("message") || !b["message"].is_string()) {
        ctx.error("an event binding needs a message");
        continue;
      }
      out.bindings[i].message = b["message"];
      if (b.contains("target"))
        FieldCodec<Ref<GameObject>>::load(out.bindings[i].target, b["target"], ctx);
    }
  }
  static Json dump(const SceneEvent& e) {
    Json a = Json::array();
    for (const auto& b : e.bindings) {
      a.push_back(
          {{"target", FieldCodec<Ref<GameObject>>::dump(b.target)}, {"message", b.message}});
    }
    return a;
  }
};

}  // namespace engine
