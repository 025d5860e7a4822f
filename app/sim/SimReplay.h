#pragma once
#include "app/sim/SimOptions.h"

/// `sanguo sim --replay FILE`: the recorded frames with their steps and input, then the
/// usual state. Exit code 2 for a file that is no recording of this build, 1 when the game
/// cannot start, else 0. --frames plays only the first frames; --dump and --out as usual.
int runReplay(const SimOptions& options);
