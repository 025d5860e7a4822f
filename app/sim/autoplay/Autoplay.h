#pragma once
// `sanguo sim --autoplay`: a bot that plays the game through what a player has (the
// joystick, presses on the HUD, taps on the screen, the answers to adverts given by --ads) until it
// reaches a scene (--until, "Game_2" by default) or an event of its progress (--until-event), or
// gives up when the run's time is over. Each frame it looks at the game (Sight), decides
// (Planner) ten times a second, steers (Steering) and reports milestones (Milestones).
#include <nlohmann/json.hpp>
#include <string>

#include "app/sim/autoplay/Finger.h"
#include "app/sim/autoplay/Milestones.h"
#include "app/sim/autoplay/Planner.h"
#include "app/sim/autoplay/Steering.h"

/// `sanguo sim --autoplay` exits with this code when the bot gave up.
constexpr int AUTOPLAY_GAVE_UP_EXIT = 3;

class Autoplay {
 public:
  struct Goal {
    std::string scene = "Game_2";  ///< reached when this scene is loaded
    std::string event;             ///< or, when set, when a milestone of this name happens
  };
  explicit Autoplay(Goal goal);

  /// Decides and steers; called before every frame with the simulator's clock, seconds.
  void beforeFrame(double clock);
  /// False once the goal is reached (milestones are watched ten times a second, a scene
  /// load at once).
  bool afterFrame(double clock);
  /// The run's time is over: reports giving up unless the goal was reached.
  void finish(double clock);

  [[nodiscard]] bool reached() const { return reached_; }
  [[nodiscard]] int exitCode() const { return reached_ ? 0 : AUTOPLAY_GAVE_UP_EXIT; }
  /// {goal, reached, milestones: [...], intent: the last decision}.
  [[nodiscard]] nlohmann::ordered_json report() const;

 private:
  void act(const autoplay::Intent& intent, double clock);
  /// Reports the milestones the sight shows; false once the goal is reached.
  bool watch(const autoplay::Sight& sight, double clock);
  /// Reports a stretch of 60 s with nothing to do, once per stretch.
  void noteIdle(double clock);

  Goal goal_;
  autoplay::Milestones milestones_;
  autoplay::Planner planner_;
  autoplay::Steering steering_;
  autoplay::Finger finger_;
  autoplay::Intent last_;
  double nextThought_ = 0;
  double nextPress_ = 0;  ///< a finger does not press twice in one instant
  std::size_t battlesSeen_ = 0;
  std::size_t wonSeen_ = 0;
  bool reached_ = false;
  double idleSince_ = -1;  ///< when the current stretch with nothing to do began; -1 none
  bool idleNoted_ = false;
};
