#pragma once
#include "app/play/PlayOptions.h"

/// Runs the game in a desktop window until it is closed (or the frame budget is spent);
/// exit code 0 done, 1 no window or no renderer.
int runPlay(const PlayOptions& options);
