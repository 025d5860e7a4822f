/*
 * Checks one JSON answer and hands out its fields as plain C++ values. The constructor accepts
 * only an object with a text type, so the readers can look up keys without checking that again.
 * They share one lookup, give a default when it finds nothing, and throw an error built from the
 * type and the key when a value is unfit.
 */
#include "platform/ads/HostAnswer.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::ads {

std::string cutText(const std::string& text, std::size_t bytes) {
  if (text.size() <= bytes) return text;
  // The byte at the cut decides: while it continues a character, the cut moves back to that
  // character's first byte. "aé" is 61 C3 A9, so a limit of 2 lands on A9, steps back to C3 and
  // leaves "a".
  std::size_t end = bytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
  return text.substr(0, end);
}

// Only a reference to the answer is kept, so the JSON must outlive this object.
HostAnswer::HostAnswer(const nlohmann::ordered_json& answer) : answer_(answer) {
  if (!answer.is_object()) throw BadHostAnswer("an answer that is not an object");
  auto type = answer.find("type");
  if (type == answer.end() || !type->is_string()) throw BadHostAnswer("an answer without a type");
  type_ = type->get<std::string>();
}

const nlohmann::ordered_json* HostAnswer::field(const char* key) const {
  auto it = answer_.find(key);
  return it == answer_.end() || it->is_null() ? nullptr : &*it;
}

BadHostAnswer HostAnswer::bad(const char* key, const char* why) const {
  return BadHostAnswer("a \"" + cutText(type_, 40) + "\" answer whose \"" + key + "\" " + why);
}

int HostAnswer::whole(const char* key) const {
  const nlohmann::ordered_json* v = field(key);
  if (!v) return 0;
  constexpr auto LOW = std::numeric_limits<int>::min();
  constexpr auto HIGH = std::numeric_limits<int>::max();
  // Unsigned comes first because the library counts unsigned values as integers too:
  // 18446744073709551615 read as signed would become -1 and pass the range check.
  if (v->is_number_unsigned()) {
    auto n = v->get<std::uint64_t>();
    if (n <= static_cast<std::uint64_t>(HIGH)) return static_cast<int>(n);
  } else if (v->is_number_integer()) {
    auto n = v->get<std::int64_t>();
    if (n >= LOW && n <= HIGH) return static_cast<int>(n);
  } else if (v->is_number_float()) {
    double d = v->get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && d >= LOW && d <= HIGH) return static_cast<int>(d);
  }
  throw bad(key, "is not a whole number in an int's range");
}

double HostAnswer::size(const char* key) const {
  const nlohmann::ordered_json* v = field(key);
  if (!v) return 0;
  if (v->is_number()) {
    double d = v->get<double>();
    if (std::isfinite(d) && d >= 0 && d <= MAX_SIZE) return d;
  }
  throw bad(key, "is not a size from 0 to 100000");
}

bool HostAnswer::flag(const char* key) const {
  const nlohmann::ordered_json* v = field(key);
  if (!v) return false;
  if (!v->is_boolean()) throw bad(key, "is not true or false");
  return v->get<bool>();
}

std::string HostAnswer::text(const char* key) const {
  const nlohmann::ordered_json* v = field(key);
  if (!v) return {};
  if (!v->is_string()) throw bad(key, "is not a text");
  return cutText(v->get_ref<const std::string&>(), MAX_TEXT_BYTES);
}

}  // namespace engine::ads
