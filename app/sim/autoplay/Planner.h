#pragma once
// The bot's judgement: from what it sees, the one thing to do next. In order of urgency:
// answer the screen in front of it (a general to choose, a recruitment offer), fight the
// battle it is in, start the battle when the army is ready, walk through an open stage
// gate, take an enemy barracks no enemy guards any more, pick up what lies near, and
// otherwise run the economy: follow the tutorial's arrow, harvest, pay into the build
// spot that comes first in a sensible order, and feed the barracks.
//
// Each later piece of the game (an advert offer on the HUD, a catapult, resource
// buildings, caravans) is one more rule in this list.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/sim/autoplay/Sight.h"

namespace autoplay {

struct Intent {
  enum class Kind { Wait, Walk, Click, TouchDown, Tap };
  Kind kind = Kind::Wait;
  glm::vec3 at{0.0f};  ///< where to walk, or the world point to tap
  float within = 0.5f;
  std::string path;   ///< the UI child to press
  std::string why;    ///< for the reader of a trace
  bool idle = false;  ///< nothing in the game asks for the player now
};

class Planner {
 public:
  [[nodiscard]] Intent next(const Sight& s, double clock);
  /// The walk to this point failed: leave it alone for a while.
  void unreachable(glm::vec3 at, double clock);
  /// The last battle was lost: the next army must be larger.
  void battleLost() { ++losses_; }
  /// A camp fell: the next one is judged afresh.
  void battleWon() { losses_ = 0; }

 private:
  enum class Gather { None, Gold, Food };
  [[nodiscard]] bool ready(const Sight& s) const;
  [[nodiscard]] int armyWanted(const Sight& s) const;
  [[nodiscard]] bool avoided(glm::vec3 at, double clock) const;
  bool economy(const Sight& s, double clock, Intent& out);
  bool harvest(const Sight& s, double clock, bool gold, Intent& out);

  Gather gathering_ = Gather::None;
  int target_ = 0;  ///< units to carry before delivering
  int losses_ = 0;
  bool recruitTried_ = false;
  double nextMount_ = 0;  ///< the mount offer is not pressed again before this clock
  /// A spot or zone the hero must step out of and into again (a general was chosen while
  /// he stood in the barracks' spot; the battle line was entered before the army stood).
  bool stepOut_ = false;
  glm::vec3 stepOutOf_{0.0f};
  glm::vec3 stepOutDir_{0, 0, -1};  ///< the side he steps out to
  float stepOutBest_ = 0;           ///< the farthest from the zone he has got, units
  double stepOutCheck_ = 0;         ///< when the side is given up without more headway
  void beginStepOut(glm::vec3 from, glm::vec3 hero, double clock);
  Intent stepOutWalk(const Sight& s, double clock, std::string why);
  struct Avoid {
    glm::vec3 at;
    double until;
  };
  std::vector<Avoid> avoid_;
};

/// The order in which the bot raises the base: a lower rank is paid first.
[[nodiscard]] int buildRank(建筑类型 kind, int level);

}  // namespace autoplay
