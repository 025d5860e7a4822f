#pragma once
// A bounded quote of a JSON value for an error message. Data may nest a value thousands of
// levels deep or hold megabytes in it: the dump that writes it out recurses once per level,
// so a deep value is described by its type and size, and any other is cut short.
#include <cstddef>
#include <string>

namespace engine {

/// Levels of nesting a quoted value may have; deeper ones are described, not dumped.
inline constexpr int JSON_EXCERPT_MAX_DEPTH = 16;
/// Characters of a dump an error message quotes.
inline constexpr std::size_t JSON_EXCERPT_MAX_CHARS = 200;

namespace detail {
// Stops looking once past the limit, so the walk itself recurses no deeper than it.
template <class J>
bool nestsDeeperThan(const J& v, int levels) {
  if (!v.is_structured()) return false;
  if (levels <= 0) return true;
  for (const auto& e : v) {
    if (nestsDeeperThan(e, levels - 1)) return true;
  }
  return false;
}
}  // namespace detail

template <class J>
std::string jsonExcerpt(const J& v) {
  if (detail::nestsDeeperThan(v, JSON_EXCERPT_MAX_DEPTH)) {
    return std::string(v.is_array() ? "a list of " : "an object of ") + std::to_string(v.size()) +
           (v.is_array() ? " entries" : " keys") + " nested more than " +
           std::to_string(JSON_EXCERPT_MAX_DEPTH) + " levels deep";
  }
  std::string text = v.dump();
  if (text.size() > JSON_EXCERPT_MAX_CHARS) text = text.substr(0, JSON_EXCERPT_MAX_CHARS) + "...";
  return text;
}

}  // namespace engine
