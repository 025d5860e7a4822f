#pragma once
// Browsers keep a page's audio suspended until the player touches it. The browser's OpenAL
// resumes on the first touchstart, which phones do not count as a gesture that may start
// audio, and then stops listening; so the page keeps listening for the gestures that do
// count (touchend, pointerup, click, mousedown, keydown) until every context runs.
namespace engine {

/// Installs the listeners once; does nothing outside the browser.
void resumeWebAudioOnGesture();

}  // namespace engine
