/*
 * Plays a recorded session through the game loop and writes the state it ends in as JSON. The
 * parsed recording goes to a player, which starts the game and then supplies the step and screen
 * of each frame until the recording or the frame budget runs out. A second recorder can listen
 * during the run: it is made active before the game starts and detached before its file and the
 * state are written.
 */
#include "app/sim/SimReplay.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/replay/Recorder.h"
#include "app/replay/ReplayPlayer.h"
#include "app/sim/StateDump.h"
#include "platform/ads/WebAdHost.h"
#include "platform/log/Log.h"

namespace {
// Looks up the active recorder on each call, so answers that come while none is active are
// dropped.
void hearAnswers(const std::string& eventsJson) {
  if (replay::Recorder* r = replay::Recorder::active()) r->adAnswers(eventsJson);
}

bool writeRecording(const std::string& file, const replay::Recorder& recorder) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << recorder.toJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)
      << '\n';
  if (!out) std::fprintf(stderr, "cannot write the recording %s\n", file.c_str());
  return static_cast<bool>(out);
}
}  // namespace

int runReplay(const SimOptions& o) {
  std::ifstream in(o.replay, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Tested after the read, which also covers a failed open. An empty file passes here and reaches
  // the parser as empty text.
  if (!in) {
    std::fprintf(stderr, "cannot read recording %s\n", o.replay.c_str());
    return 2;
  }
  std::string error;
  auto recording = replay::parseRecording(text.str(), error);
  if (!recording) {
    std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), error.c_str());
    return 2;
  }
  std::optional<replay::Recorder> recorder;
  if (!o.record.empty()) {
    recorder.emplace(o.recordKb
                         ? o.recordKb * 1024
                         : replay::Recorder::MINUTES * replay::Recorder::BYTES_PER_MINUTE_GOAL);
    // Copied before the recording is moved into the player below; from then on it is read through
    // player.recording().
    replay::Start start = recording->start;
    start.build = replay::buildId();
    recorder->begin(start, engine::Log::errorCount());
    replay::Recorder::setActive(&*recorder);
    engine::ads::WebAdHost::answersHeard = hearAnswers;
  }
  replay::ReplayPlayer player(std::move(*recording));
  const bool started = player.start(o.saveDir, o.assetDir, error);
  if (!started) {
    // The active pointer leads to a local of this function, so it must be cleared before
    // returning.
    replay::Recorder::setActive(nullptr);
    std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), error.c_str());
    return 1;
  }
  FrameLoop loop;
  // With 3600 recorded frames, --frames 100 stops the loop after 100, while --frames 5000 leaves
  // the end to the player.
  const long budget = o.frames.value_or(static_cast<long>(player.recording().frames.size()));
  double step = 0;
  glm::ivec2 screen(0);
  while (loop.frames() < budget && player.next(loop, step, screen)) loop.advance(step, screen);

  replay::Recorder::setActive(nullptr);
  engine::ads::WebAdHost::answersHeard = nullptr;
  if (recorder && !writeRecording(o.record, *recorder)) return 1;

  // Frames count from the session's start, wherever the kept part began.
  nlohmann::ordered_json state = dumpGameState(o.dumps, player.sessionFrames());
  const replay::Recording& r = player.recording();
  state["replay"] = {
      {"file", o.replay},
      {"build", r.start.build},
      {"first_frame", r.firstFrame},
      {"scene", r.start.scene},
      {"recorded_frames", r.frames.size()},
      {"played_frames", loop.frames()},
      {"error_frame", r.errorFrame ? nlohmann::ordered_json(*r.errorFrame) : nullptr},
      {"truncated", r.truncated}};
  std::string out = state.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  if (o.out.empty()) {
    std::cout << out << '\n';
    return 0;
  }
  std::ofstream file(o.out, std::ios::binary | std::ios::trunc);
  file << out << '\n';
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", o.out.c_str());
    return 1;
  }
  return 0;
}
