#pragma once
// A player's session as the game saw it: where the kept part starts (the build, the seed,
// the whole store, the language, the scene, the advert host, and for a start at a later
// scene load the random source, the clock and the game-wide state that outlive a load) and,
// frame by frame, the step the world took and the input that reached it. The recorder
// (Recorder.h) writes it as it happens; `sanguo sim --replay` and `sanguo play --replay`
// read it back and take the same frames.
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
#include "platform/scene/Random.h"

namespace replay {

/// The game's one JSON flavour: keys keep the order they were written in.
using Json = nlohmann::ordered_json;

/// Bumped whenever the document's layout changes.
inline constexpr int FORMAT = 4;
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

  // What a scene load carries over that a fresh start does not have (Checkpoint.h); left
  // empty, the start is the session's own beginning.
  /// The random source's seed and draws since; none: as the seed leaves it.
  std::optional<engine::Random::State> random;
  struct Clock {
    double time = 0;  ///< game seconds
    double delta = 0;
    double unscaledDelta = 0;
    float scale = 1;
    long frames = 0;
  } clock;
  Json globals;   ///< the game-wide record's value fields by name
  Json progress;  ///< the stored progress' session flags
  /// The input in force as the kept part begins: it changes only when a frame says so.
  std::optional<glm::ivec2> screen;
  std::array<int, 4> keys{};
  bool hold = false;
  /// Fingers down on the joystick (or on nothing), with the joystick's base and knob.
  std::vector<engine::PointerRouter::Held> pointers;
  glm::vec2 joystickBase{0.0f};
  glm::vec2 joystickKnob{0.0f};
  /// The advert host's numbering, live adverts and waiting requests at the load, with what
  /// the adapter in use held (Checkpoint.h); null for none.
  Json adverts;
};

struct Recording {
  Start start;
  long firstFrame = 0;  ///< the session's frame the kept part begins at
  std::vector<Frame> frames;
  /// The session's frame in which the game first logged an error.
  std::optional<long> errorFrame;
  bool truncated = false;  ///< the buffer filled; frames after it are missing
};

/// The document's JSON form (the export and a replay's input).
Json frameJson(const Frame& f);
Json startJson(const Start& s);
/// A start from its JSON form; false with the reason in `error`.
bool readStart(const Json& j, Start& s, std::string& error);

/// Reads a recording; on failure an empty result and the reason in `error`. A recording of
/// another build or format is refused, with both builds named.
std::optional<Recording> parseRecording(const std::string& text, std::string& error);

}  // namespace replay
