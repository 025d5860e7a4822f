#pragma once
// The guide to the next objective: every frame it names in a few words what the player
// should do now, in the HUD's hint box, and turns the tutorial arrow toward where it is done.
//
// While the tutorial runs it shows the tutorial's own step (its hint and target, from
// GameGlobal), except that a step waiting for tokens the hero does not carry sends him to a
// tree or rock first. After the tutorial it walks the game's road, first match wins:
//
//   a pop-up is open            hint and arrow step aside (hidden)
//   a battle is on              the nearest enemy standing
//   the camp is beaten          the enemy barracks to capture
//   the stage gate is open      the gate
//   the army matches the camp   the battle line
//   a barracks' store is empty  its food trigger, when the hero carries food
//   a spot can be paid          the nearest one the load pays off (or, with a full load,
//                               the nearest one that takes what he carries)
//   otherwise                   the nearest field resource to harvest, of the kind needed
//
// It points only at active objects (a small stage not yet reached, a plot not yet bought
// and their contents are inactive) and at resources that can be harvested now. The
// tutorial's steps, their order and their record are GameGlobal's and stay untouched.
// The HUD puts one on its own object.
#include <string>

#include "platform/reflect/Reflect.h"

/// What the guide names: a key of the strings table and where the arrow points.
struct 引导目标 {
  std::string 提示;                      ///< empty: hint and arrow hidden
  engine::Ref<engine::GameObject> 目标;  ///< none: the arrow hidden
};

class 目标引导 : public engine::Component {
  ENGINE_COMPONENT(目标引导)
 public:
  /// The objective as the scene stands now.
  [[nodiscard]] static 引导目标 当前目标();

  void onUpdate() override;

 private:
  void 显示(const 引导目标& goal);

  std::string 已显示_;  ///< the hint written last, so the box is written on a change only
};
