#pragma once
// The page's recording of the session (app/replay/Recorder.h), exported to the page as
// window.sanguoReplay() (web/shell.html) and, with ?record=1, a button that downloads it.
#include <string>

namespace web {

/// Begins recording from the state the game starts in: call once every service is set up,
/// before the first scene loads.
void startRecording(unsigned seed, const std::string& deviceLanguage,
                    const std::string& namedLanguage);
/// After each frame: the first error the game logs has the page keep the recording up to
/// that frame (window.sanguoReplayAtError), whatever comes after.
void afterFrame();

}  // namespace web
