#pragma once
// The page's measured scenes: `?bench=battle` (also `?scene=battle`) opens Game_1 with the
// drill's 200 v 200 battle round the hero (app/BattleDrill.h) instead of the title screen,
// for tools/measure-web.mjs and the batching comparison; `?scene=NAME` opens that scene. The
// battle draws its random numbers from seed 1, so two pages of it show the same fight.
#include <string>

namespace web {

/// The page address's `bench` option, else its `scene` option; empty when there is none.
[[nodiscard]] std::string benchOption();

/// Loads the measured scene that `name` stands for, or the scene of that name; false
/// (nothing loaded, the title stays) for a name that stands for none, which is logged.
bool startBench(const std::string& name);

}  // namespace web
