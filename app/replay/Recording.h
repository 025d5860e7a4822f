#pragma once
// A player's session as the game saw it: how it started (the build, the seed, the whole
// store, the language, the scene, the advert host) and, frame by frame, the step the world
// took and the input that reached it. The recorder (Recorder.h) writes it as it happens;
// `sanguo sim --replay` and `sanguo play --replay` read it back and take the same frames.
//
// Pointer positions are design-screen points in quarters, the key state is the held count
// of each direction, and steps are whole microseconds: the running game itself takes the
// rounded values, so a replay hands the game exactly what it had.
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/PointerRouter.h"

namespace replay {

/// Bumped whenever the document's layout changes.
inline constexpr int FORMAT = 2;
/// Design points are kept in quarters: far finer than a finger, and exact in a float.
inline constexpr float POINT_STEPS = 4.0f;

/// The build this game is: a recording plays the same only in the same build.
const char* buildId();

/// Rounded to what a recording keeps; the running game uses the rounded point.
/// The farthest point kept, either way: a 16-bit count of quarters.
inline constexpr float POINT_LIMIT = 8191.0f;

/// Rounded (and held to POINT_LIMIT) to what a recording keeps; the running game uses the
/// rounded point too.
inline glm::vec2 quantize(glm::vec2 design) {
  return glm::clamp(glm::round(design * POINT_STEPS) / POINT_STEPS, glm::vec2(-POINT_LIMIT),
                    glm::vec2(POINT_LIMIT));
}

struct PointerEvent {
  int id = 0;
  engine::PointerPhase phase = engine::PointerPhase::DOWN;
  glm::vec2 design{0.0f};
};

/// What came in before one frame's step, in the order the game took it.
struct Frame {
  std::int64_t micros = 0;                 ///< the step
  std::optional<glm::ivec2> screen;        ///< the framebuffer, when it changed
  bool cancel = false;                     ///< focus lost: every pointer and key let go
  std::optional<std::array<int, 4>> keys;  ///< held keys per direction, when they changed
  /// Whether scene loads wait (the web build holds them until its late assets are in),
  /// when that changed.
  std::optional<bool> hold;
  std::vector<PointerEvent> pointers;
  std::string adAnswers;  ///< the web host's answers delivered this frame (a JSON list)
};

enum class AdHostKind { Web, StandIn };

struct Start {
  std::string build;
  unsigned seed = 1;
  std::string scene = "Login";
  std::string deviceLanguage;
  std::string namedLanguage;
  std::map<std::string, std::string> store;
  AdHostKind host = AdHostKind::Web;
  bool adsOff = false;               ///< the web host had no adverts
  std::vector<std::string> overlay;  ///< asset paths the page overrode
};

struct Recording {
  Start start;
  std::vector<Frame> frames;
  std::optional<long> errorFrame;  ///< the frame in which the game first logged an error
  bool truncated = false;          ///< the buffer filled; frames after it are missing
};

/// The document's JSON form (the export and a replay's input).
nlohmann::json frameJson(const Frame& f);
nlohmann::json startJson(const Start& s);

/// Reads a recording; on failure an empty result and the reason in `error`. A recording of
/// another build or format is refused, with both builds named.
std::optional<Recording> parseRecording(const std::string& text, std::string& error);

}  // namespace replay
