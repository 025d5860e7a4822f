#pragma once
// How much detail an object's round parts get for the size it shows at on screen. Level 0 is
// full detail; each level after it serves objects shown at no more than 1/sqrt(2) of the
// pixels to a unit of the level before, and its meshes give a round part only the sides it needs
// there (MeshBuilder). An object changes level only once it is well past a bound, so that one held
// near a bound does not flicker between two looks.
#include <algorithm>

namespace engine::gl::detail_level {

constexpr int LEVELS = 8;
/// Below this many screen pixels to a unit, an object leaves full detail.
constexpr float FINEST_PIXELS = 160.0f;
/// Each level's bound over the next one's.
constexpr float STEP = 1.41421356f;
/// How far past a bound an object must be to cross it, as a share of the bound.
constexpr float HYSTERESIS = 0.15f;

/// The bound below which objects take this level (1 .. LEVELS - 1).
constexpr float bound(int level) {
  float b = FINEST_PIXELS;
  for (int i = 1; i < level; ++i) b /= STEP;
  return b;
}

/// The most pixels to a unit an object at that level shows, to build its meshes for;
/// 0 (full detail) at level 0.
constexpr float meshPixels(int level) {
  return level <= 0 ? 0.0f : bound(level) * (1.0f + HYSTERESIS);
}

/// The level for that many pixels to a unit, with no regard to the level before.
constexpr int levelAt(float pixelsPerUnit) {
  int level = 0;
  while (level + 1 < LEVELS && pixelsPerUnit < bound(level + 1)) ++level;
  return level;
}

/// The level an object at `current` takes now that it shows at that many pixels to a unit.
constexpr int next(int current, float pixelsPerUnit) {
  const int finest = levelAt(pixelsPerUnit * (1.0f + HYSTERESIS));
  const int coarsest = levelAt(pixelsPerUnit / (1.0f + HYSTERESIS));
  return std::clamp(current, finest, coarsest);
}

}  // namespace engine::gl::detail_level
