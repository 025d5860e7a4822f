#include "app/sim/SimReplay.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/FrameLoop.h"
#include "app/replay/ReplayPlayer.h"
#include "app/sim/StateDump.h"
#include "platform/log/Log.h"

int runReplay(const SimOptions& o) {
  std::ifstream in(o.replay, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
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
  replay::ReplayPlayer player(std::move(*recording));
  if (!player.start(o.saveDir, o.assetDir, error)) {
    std::fprintf(stderr, "%s: %s\n", o.replay.c_str(), error.c_str());
    return 1;
  }
  FrameLoop loop;
  const long budget = o.frames.value_or(static_cast<long>(player.recording().frames.size()));
  double step = 0;
  glm::ivec2 screen(0);
  while (loop.frames() < budget && player.next(loop, step, screen)) loop.advance(step, screen);

  nlohmann::ordered_json state = dumpGameState(o.dumps, loop.frames());
  const replay::Recording& r = player.recording();
  state["replay"] = {{"file", o.replay},
                     {"build", r.start.build},
                     {"recorded_frames", r.frames.size()},
                     {"played_frames", loop.frames()},
                     {"error_frame", r.errorFrame ? nlohmann::json(*r.errorFrame) : nullptr},
                     {"truncated", r.truncated}};
  std::string out = state.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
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
