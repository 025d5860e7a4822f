#pragma once
// A pitched battle that never ends, for measuring: `side` friendly infantry against as many
// enemies in camps of ten, every unit unkillable, already closed in and in melee. The native
// battle benchmark and the browser's `?bench=battle` page set it up through this one path,
// so the two figures measure the same fight.
#include <glm/glm.hpp>

namespace drill {

inline constexpr int CAMP_SIZE = 10;
inline constexpr double FRAME = 1.0 / 60.0;

/// Places both lines around `origin` in the current scene, marks the battle as started and
/// steps the world five seconds so that every measured frame is one of full melee.
void pitchBattle(int side, glm::vec3 origin = glm::vec3(0.0f));

}  // namespace drill
