#pragma once
// Plays a recording (Recording.h) again: sets the game up as the kept part began (the whole
// store in a fresh folder, the language, the seed, the advert host, and for a part that
// begins at a later scene load the state Checkpoint.h carries), boots straight into its
// scene and hands the frame loop each recorded frame's input and step.
#include <filesystem>
#include <optional>
#include <string>

#include "app/FrameLoop.h"
#include "app/replay/Recording.h"
#include "app/replay/ScratchFolder.h"

namespace replay {

class ReplayPlayer {
 public:
  explicit ReplayPlayer(Recording recording) : recording_(std::move(recording)) {}

  /// Before the first frame. saveDir must hold no store yet: a replay never writes over a
  /// player's record; empty, the replay keeps the store in a scratch folder of its own for
  /// as long as it lives. False with the reason in `error` when the game cannot start so.
  bool start(const std::string& saveDir, const std::string& assetDir, std::string& error);
  /// Queues the next frame's input into the loop; its step and screen come back for the
  /// loop's frame. False when every frame was played.
  bool next(FrameLoop& loop, double& step, glm::ivec2& screen);

  [[nodiscard]] const Recording& recording() const { return recording_; }
  [[nodiscard]] long played() const { return static_cast<long>(next_); }
  /// The session's frame count after the frames played.
  [[nodiscard]] long sessionFrames() const { return recording_.firstFrame + played(); }

 private:
  Recording recording_;
  std::optional<ScratchFolder> scratch_;
  std::size_t next_ = 0;
  glm::ivec2 screen_{750, 1624};
  std::array<int, 4> keysAtStart_{};
  bool holdAtStart_ = false;
};

}  // namespace replay
