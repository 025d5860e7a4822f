#pragma once
// What the autoplay bot sees of the game at one moment, the way a player reads the screen:
// the hero and his load (the HUD's counters), the tutorial's hint and arrow, the build
// spots and food stores on offer with what they still ask, the field resources still
// standing, pickups lying about, the units on both sides, the battle lines, the enemy
// barracks with their capture bars, the stage gates and the HUD's buttons and screens.
// Reading it never changes the game.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "core/Enums.h"
#include "platform/scene/GameObject.h"

namespace autoplay {

/// A level of a building the hero can pay into now.
struct SeenSpot {
  engine::Ref<engine::GameObject> object;  ///< the payment trigger
  glm::vec3 at{0.0f};
  std::string building;  ///< the building's object name
  建筑类型 kind = 建筑类型::NullType;
  int level = 0;              ///< the building's level now; paying raises it by one
  bool gold = true;           ///< paid in gold, else in food
  int left = 0;               ///< units still to pay
  bool needsGeneral = false;  ///< an infantry barracks that asks for a general first
};

/// A barracks' food store with what its production can still use.
struct SeenStore {
  engine::Ref<engine::GameObject> object;  ///< the food trigger
  glm::vec3 at{0.0f};
  std::string building;
  int food = 0, cap = 0;  ///< food in store and the store's capacity, units
  int perSoldier = 0;     ///< food one soldier takes
  int soldiers = 0;       ///< soldiers alive from this barracks
  int maxSoldiers = 0;    ///< the barracks' soldier cap at its level
  /// Food that would still turn into soldiers: what the cap leaves room for, less the
  /// store, bounded by the store's free room.
  [[nodiscard]] int wants() const;
};

struct SeenSource {
  engine::Ref<engine::GameObject> object;
  glm::vec3 at{0.0f};
  bool gold = true;       ///< drops gold, else food
  bool tutorial = false;  ///< one of the tutorial's resources
};

struct SeenPickup {
  glm::vec3 at{0.0f};
  bool gold = true;
};

struct SeenBarracks {
  engine::Ref<engine::GameObject> object;
  glm::vec3 at{0.0f};
  bool captured = false;
  bool open = false;  ///< its capture bar shows: no enemy is left to block it
};

struct SeenGate {
  engine::Ref<engine::GameObject> object;
  glm::vec3 at{0.0f};
  glm::vec3 half{1.0f};  ///< half extents of its trigger volume on the ground
  bool open = false;     ///< its effect shows: the small stage is cleared
  int stage = 0;         ///< the small stage it shows now
};

struct SeenBuilding {
  std::string name;
  int level = 0;
  std::string general;  ///< the spawn name: for an infantry barracks, the general chosen
};

struct Sight {
  std::string scene;
  bool heroShown = false;  ///< false while a stage interlude hides him, or with no hero
  glm::vec3 hero{0.0f};
  bool heroAlive = true;
  int gold = 0, food = 0;  ///< the HUD's counters
  int goldCap = 50, foodCap = 100;
  float reach = 1.5f;                           ///< the hero's attack reach, world units
  std::string hint;                             ///< the tutorial hint shown; empty when none
  engine::Ref<engine::GameObject> arrowTarget;  ///< where the tutorial arrow points

  std::vector<SeenSpot> spots;
  std::vector<SeenStore> stores;
  std::vector<SeenSource> sources;
  std::vector<SeenPickup> pickups;
  std::vector<glm::vec3> enemies;  ///< living enemies
  int friends = 0;                 ///< living friendly soldiers
  std::vector<glm::vec3> battleLines;
  std::vector<SeenBarracks> barracks;
  std::vector<SeenGate> gates;
  std::vector<SeenBuilding> buildings;

  bool inBattle = false;
  bool aiming = false;  ///< the catapult is armed: its aim area waits for a finger
  glm::vec3 aimArea{0.0f};
  bool battleButton = false;           ///< the HUD offers the battle button
  bool choosingGeneral = false;        ///< the general selection screen is open
  std::vector<std::string> choosable;  ///< generals whose cards can be chosen now, in order
  bool recruitOffer = false;           ///< the recruitment pop-up shows its recruit button
  std::vector<std::string> closable;   ///< shown pop-up close buttons (UI paths)

  bool airdropOffer = false;      ///< the airdrop offer on the HUD is ready
  std::vector<glm::vec3> crates;  ///< opened supply crates on the ground
  std::string claim;              ///< the supply pop-up's claim button shown; empty when none
  bool mountOffer = false;        ///< the mount offer shows and the hero walks on foot
  bool inBase = true;             ///< the hero stands in the home base (off his horse there)
};

/// Reads the game as it stands.
[[nodiscard]] Sight look();

/// UI paths of the HUD the bot presses.
inline constexpr const char* BATTLE_BUTTON = "UI_Game/开战按钮";
inline constexpr const char* RECRUIT_BUTTON = "UI_Game/立即招募";
inline constexpr const char* AIRDROP_BUTTON = "UI_Game/空投商务";
inline constexpr const char* MOUNT_BUTTON = "UI_Game/坐骑商务";

}  // namespace autoplay
