#pragma once
// The desktop window's recording of a session, and a recorded one watched in it.
#include <string>

#include "app/play/PlayOptions.h"

class FrameLoop;

/// Begins recording the session the window is about to play (after the store, language,
/// seed and advert host are set, before the first scene).
void startPlayRecording(unsigned seed, const std::string& deviceLanguage,
                        const std::string& namedLanguage, const std::string& scene);
/// Writes the recording to o.record, when set; false with a logged error when it cannot.
bool writePlayRecording(const PlayOptions& o);

/// `sanguo play --replay FILE`: the recorded frames in a window sized to the recorded
/// screen's shape, then the last one until the window closes. Exit code as `sanguo sim
/// --replay`.
int runPlayReplay(const PlayOptions& o);
