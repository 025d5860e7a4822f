#pragma once
// The running game's recording: one buffer allocated when the recording begins, into which
// every frame writes a few bytes (its step, and any input it took), so a frame allocates
// nothing. At 60 frames a second an idle minute takes about 11 KB and a minute of one finger
// dragging without a pause about 33 KB; the buffer holds MINUTES minutes at the 64 KB goal.
//
// A replay needs the state its frames start from, so every scene load opens a new part
// (a segment) with a checkpoint (Checkpoint.h): what a fresh game needs to arrive at that
// moment. When the buffer fills, the oldest segments go, so the recording kept always begins
// at a scene load and runs to now: in practice the last 30 minutes or more of play at the
// goal's rate, about an hour of steady dragging, nearer three hours of light play, less the
// part of the oldest kept scene before the window's start and the checkpoints' bytes (each
// holds the whole store, a few KB). Only when the current scene alone outgrows the buffer
// does the recording keep that scene's beginning and stop (the export says "truncated"),
// until the next scene load begins a new part.
#include <array>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/replay/Recording.h"
#include "platform/scene/Signal.h"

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

  /// Begins a recording at the session's start (the first segment's checkpoint) and, while
  /// this recorder is the active one, opens a segment at every scene load with the state
  /// Checkpoint.h captures, the rest of the start (build, seed, host...) as given here.
  /// errorsSoFar: the log's count of error lines now, so that only later ones mark the
  /// export's error frame.
  void begin(Start start, std::uint64_t errorsSoFar = 0);
  /// Opens a segment starting at the next frame (or this one, between frames) from this
  /// state; the input in force (screen, keys, hold, the fingers on the joystick) is the
  /// recorder's and the frame's router's. A finger held by the UI or a world object keeps the
  /// current segment going instead: what it went down on was the old scene's.
  void checkpoint(Start start);

  // What came in before this frame's step, in the order the game took it.
  void screen(glm::ivec2 framebuffer);
  void cancel();
  void keys(const std::array<int, 4>& held);
  void hold(bool held);
  void pointer(const PointerEvent& p);
  void adAnswers(std::string_view eventsJson);
  /// Before the first of those, with the router the frame's pointers go through: a scene
  /// load from now on comes in the middle of a frame.
  void beginFrame(const engine::PointerRouter* router) {
    inFrame_ = true;
    router_ = router;
  }
  /// Closes the frame; errorsSoFar is the log's count of error lines, so the export can say
  /// in which frame the first one came.
  void endFrame(std::int64_t micros, std::uint64_t errorsSoFar);

  /// Frames since the session began.
  [[nodiscard]] long frames() const { return frames_; }
  /// The session's frame the kept recording begins at.
  [[nodiscard]] long firstFrame() const;
  [[nodiscard]] std::size_t segments() const { return segments_.size(); }
  [[nodiscard]] std::size_t bytesUsed() const { return used_; }
  [[nodiscard]] bool truncated() const { return truncated_; }
  /// Whether the game logged an error since the recording began.
  [[nodiscard]] bool errorSeen() const { return errorFrame_ >= 0; }
  /// The kept recording as one document (Recording.h's JSON form), from its oldest
  /// checkpoint, or from its newest one alone.
  [[nodiscard]] Json toJson(bool lastPartOnly = false) const;

 private:
  struct Segment {
    std::size_t offset = 0;  ///< where its checkpoint begins in the buffer
    long firstFrame = 0;
  };
  bool room(std::size_t bytes);
  void dropOldest();
  void openSegment(const std::string& checkpoint);
  void put(std::uint8_t b) { buffer_[used_++] = b; }
  void putVarint(std::uint64_t v);

  std::vector<std::uint8_t> buffer_;
  std::size_t used_ = 0;
  std::size_t frameStart_ = 0;
  std::vector<Segment> segments_;
  bool truncated_ = false;
  bool begun_ = false;
  bool inFrame_ = false;
  const engine::PointerRouter* router_ = nullptr;  ///< the current frame's; only read in it
  Start environment_;    ///< what every checkpoint shares with the session's start
  std::string pending_;  ///< a checkpoint taken mid-frame, opened once the frame ends
  long frames_ = 0;
  std::int64_t lastMicros_ = 0;
  std::uint64_t errorsAtBegin_ = 0;
  long errorFrame_ = -1;
  // The input in force, for the next checkpoint.
  std::optional<glm::ivec2> screen_;
  std::array<int, 4> keys_{};
  bool hold_ = false;
  std::array<int, 10> fingers_{};  ///< the ids of the pointers down
  std::size_t fingersDown_ = 0;
  long fingerLoads_ = 0;  ///< scene loads under a finger on the scene, which opened no segment
  engine::ScopedConnection loads_;
};

}  // namespace replay
