#pragma once
// The soak of `sanguo sim --soak`: a restless player and a watchman. Before every frame the
// player gives random input the way a thumb and a finger would (joystick holds and releases,
// clicks and touch-downs on UI the screen shows); after every second of the simulator's
// clock the watchman checks the game's invariants (SoakChecks.cpp) and the first broken one
// stops the run.
//
// The player draws from its own generator seeded from --seed, so the game's own draws are
// the same as in a run without the soak, up to what the input changes.
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"

/// `sanguo sim` exits with this code when the soak finds a broken invariant.
constexpr int SOAK_BROKEN_EXIT = 3;

/// A broken invariant: which one, when, on what, and how.
struct SoakFailure {
  std::string invariant;  ///< "health within 0 and the maximum", ...
  double gameTime = 0;    ///< seconds of scaled game time
  std::string object;     ///< the object's path, or the list's name
  std::string detail;     ///< the values found
};

/// Appends every broken invariant of the game's state now to out (the first one stops the
/// run; the rest help the reader). writesSeen is the log's write count (Log::writes()) at
/// the last check: errors written after it are new.
void checkSoakInvariants(std::uint64_t writesSeen, std::vector<SoakFailure>& out);

/// Seconds of the simulator's clock game time may stand still before the soak calls the
/// game stuck: a rewarded video pauses it for its length, a host that never answers for the
/// HUD's 30 s at most.
constexpr double SOAK_STALL_SECONDS = 60;

class Soak {
 public:
  explicit Soak(uint32_t seed);

  /// Gives the input due at this clock (seconds of the simulator, unscaled), and holds the
  /// thumb where it rests.
  void beforeFrame(double clock);
  /// Checks the invariants once per second of the clock; false once one is broken (the
  /// failure is then logged and reported).
  bool afterFrame(double clock);

  [[nodiscard]] bool broken() const { return !failures_.empty(); }
  /// {seed, checks, inputs: {joystick, chase, release, click, touch_down, no_target}, held,
  /// failure: null or {invariant, time, object, detail}}.
  [[nodiscard]] nlohmann::ordered_json report() const;

 private:
  void act();
  /// The game's clock must move: a pause nothing ends would freeze every countdown.
  void checkTimeAdvances(double clock);
  void press(bool click);
  /// Paths of the UI nodes shown on the screen that a finger could press.
  [[nodiscard]] std::vector<std::string> pressablePaths() const;
  [[nodiscard]] uint32_t below(uint32_t n);
  [[nodiscard]] float between(float lo, float hi);

  uint32_t seed_;
  std::mt19937 random_;
  double nextAction_ = 0;
  double nextCheck_ = 1;
  bool holding_ = false;
  glm::vec2 deflection_{0.0f};
  engine::Ref<engine::GameObject> chased_;  ///< the enemy the thumb steers to, if any
  std::uint64_t logSeen_ = 0;
  double gameTimeSeen_ = -1;     ///< game time at the last check
  double lastAdvanceClock_ = 0;  ///< the simulator's clock when game time last moved
  long checks_ = 0;
  long holds_ = 0, chases_ = 0, releases_ = 0, clicks_ = 0, touchDowns_ = 0, noTarget_ = 0;
  std::vector<SoakFailure> failures_;
};
