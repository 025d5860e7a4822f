#pragma once
// The bot's progress log: it watches what a player would notice (a building rising a level,
// a tutorial step ticked off, a general chosen, a battle starting and ending, an enemy
// barracks taken, a stage gate passed, a scene loading) and writes one JSON line per
// milestone on standard error, {"t":12.3,"event":"level","building":"主城","level":1},
// t in seconds of the simulator's clock.
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/sim/autoplay/Sight.h"

namespace autoplay {

class Milestones {
 public:
  /// Compares what the sight shows with what was seen before and reports each change.
  void watch(const Sight& s, double clock);
  /// Reports an event the bot itself knows of (giving up, reaching the goal).
  void note(double clock, nlohmann::ordered_json event);

  [[nodiscard]] const std::vector<nlohmann::ordered_json>& events() const { return events_; }
  /// Whether an event of this name happened.
  [[nodiscard]] bool happened(const std::string& name) const;
  [[nodiscard]] int count(const std::string& name) const;
  /// The last battle's outcome: "won", "lost", or empty before the first one ends.
  [[nodiscard]] const std::string& lastBattle() const { return lastBattle_; }

  bool echo = true;  ///< write the lines on standard error

 private:
  std::string scene_;
  std::map<std::string, int> levels_;         ///< building name -> level
  std::map<std::string, std::string> names_;  ///< building name -> general
  std::map<std::string, bool> captured_;      ///< barracks path -> captured
  std::map<std::string, int> stages_;         ///< gate path -> small stage shown
  std::array<bool, 6> steps_{};
  std::string openGate_;  ///< the gate seen open at the last look, if any
  bool inBattle_ = false;
  int friendsAtStart_ = 0;
  std::string lastBattle_;
  std::vector<nlohmann::ordered_json> events_;
};

}  // namespace autoplay
