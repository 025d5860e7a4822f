#pragma once
// The running game's recording: one buffer allocated when the recording begins, into which
// every frame writes a few bytes (its step, and any input it took), so a frame allocates
// nothing. At 60 frames a second an idle minute takes about 11 KB and a minute of one finger
// dragging without a pause about 33 KB; the buffer holds MINUTES minutes at the 64 KB goal.
// A replay needs the start it began from, so a full buffer keeps its frames and stops
// (the export says "truncated") rather than drop the oldest.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

#include "app/replay/Recording.h"

namespace replay {

class Recorder {
 public:
  /// The goal a minute of play is held to.
  static constexpr std::size_t BYTES_PER_MINUTE_GOAL = 64 * 1024;
  static constexpr std::size_t MINUTES = 30;

  explicit Recorder(std::size_t capacityBytes = MINUTES * BYTES_PER_MINUTE_GOAL);

  /// The recorder frames report to, or null when nothing records.
  static Recorder* active();
  static void setActive(Recorder* recorder);

  /// errorsSoFar: the log's count of error lines now, so that only later ones mark the
  /// export's error frame.
  void begin(Start start, std::uint64_t errorsSoFar = 0);

  // What came in before this frame's step, in the order the game took it.
  void screen(glm::ivec2 framebuffer);
  void cancel();
  void keys(const std::array<int, 4>& held);
  void hold(bool held);
  void pointer(const PointerEvent& p);
  void adAnswers(std::string_view eventsJson);
  /// Closes the frame; errorsSoFar is the log's count of error lines, so the export can say
  /// in which frame the first one came.
  void endFrame(std::int64_t micros, std::uint64_t errorsSoFar);

  [[nodiscard]] long frames() const { return frames_; }
  [[nodiscard]] std::size_t bytesUsed() const { return used_; }
  [[nodiscard]] bool truncated() const { return truncated_; }
  /// Whether the game logged an error since the recording began.
  [[nodiscard]] bool errorSeen() const { return errorFrame_ >= 0; }
  /// The whole recording as one document (Recording.h's JSON form).
  [[nodiscard]] nlohmann::json toJson() const;

 private:
  bool room(std::size_t bytes);
  void put(std::uint8_t b) { buffer_[used_++] = b; }
  void putVarint(std::uint64_t v);

  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
  std::size_t frameStart_ = 0;
  bool truncated_ = false;
  bool begun_ = false;
  Start start_;
  long frames_ = 0;
  std::int64_t lastMicros_ = 0;
  std::uint64_t errorsAtBegin_ = 0;
  long errorFrame_ = -1;
};

}  // namespace replay
