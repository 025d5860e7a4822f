#pragma once
// One answer of the page's advertising host (a JSON object with a "type"), read field by
// field with the checks the game needs before it may act on it: a whole number where an id
// or a code is due (casting 1e300 to an int is undefined), a size finite and within a
// screen's bounds, a flag that is a boolean, a text cut to a bounded length. A field that
// fails its check throws BadHostAnswer, naming the answer's type and the field.
#include <cstddef>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace engine::ads {

struct BadHostAnswer : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class HostAnswer {
 public:
  /// The largest screen or advert size taken, in the host's units (CSS pixels).
  static constexpr double MAX_SIZE = 100000;
  /// Bytes of a host's text passed on; the rest is cut at a character's boundary.
  static constexpr std::size_t MAX_TEXT_BYTES = 200;

  /// Throws unless the answer is an object with a text "type".
  explicit HostAnswer(const nlohmann::ordered_json& answer);

  [[nodiscard]] const std::string& type() const { return type_; }
  /// An int; 0 when absent or null. A double only when whole and within an int's range.
  [[nodiscard]] int whole(const char* key) const;
  /// Finite, from 0 to MAX_SIZE; 0 when absent or null.
  [[nodiscard]] double size(const char* key) const;
  /// false when absent or null.
  [[nodiscard]] bool flag(const char* key) const;
  /// Cut to MAX_TEXT_BYTES; empty when absent or null.
  [[nodiscard]] std::string text(const char* key) const;

 private:
  [[nodiscard]] const nlohmann::ordered_json* field(const char* key) const;
  [[nodiscard]] BadHostAnswer bad(const char* key, const char* why) const;

  const nlohmann::ordered_json& answer_;
  std::string type_;
};

/// The text cut to at most `bytes` bytes, at a UTF-8 character's boundary.
[[nodiscard]] std::string cutText(const std::string& text, std::size_t bytes);

}  // namespace engine::ads
