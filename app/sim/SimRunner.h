#pragma once
#include "app/sim/SimOptions.h"

/// Runs the game headless; exit code 0 finished, 2 bad arguments or script, 1 game failure,
/// 3 (SOAK_BROKEN_EXIT) an invariant of the soak broken, or (AUTOPLAY_GAVE_UP_EXIT) the
/// bot gave up.
int runSim(const SimOptions& options);
