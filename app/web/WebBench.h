#pragma once
// The page's measured scenes: `?bench=battle` opens Game_1 with the drill's 200 v 200 battle
// round the hero (app/BattleDrill.h) instead of the title screen, for tools/measure-web.mjs.
#include <string>

namespace web {

/// The page address's `bench` option; empty when there is none.
[[nodiscard]] std::string benchOption();

/// Loads the measured scene that `name` stands for; false (nothing loaded) for a name that
/// stands for none, which is logged.
bool startBench(const std::string& name);

}  // namespace web
