#pragma once
// The looping clips. Each is built on a ring of fixed length, so its last sample leads
// straight into its first.
#include "Signal.h"

namespace sfxgen {

/// Running footsteps on packed earth, four steps.
[[nodiscard]] Signal runLoop();
/// The background music: a pentatonic zither tune over a drone, bass and light drums,
/// 32 beats at 90 per minute (21.3 s).
[[nodiscard]] Signal musicLoop();

}  // namespace sfxgen
