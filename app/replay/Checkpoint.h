#pragma once
// What a fresh start of the game needs to arrive at the moment a scene loads: at that moment
// the old scene is gone and the new one not yet built, so what is left is the store, the
// random source, the clock, the game-wide record's values and the stored progress' session
// flags. A recording opens a new part there (Recorder.h), and a replay of that part boots
// straight into the scene with this state (ReplayPlayer.h).
//
// What else outlives a load is the same as a fresh start gives, or is carried as well:
// - The record (当前角色) and the settings, language included, are read back from the store
//   by every scene's start-up; the other game-wide references point into the old scene and
//   are dead by now, as they are empty in a fresh start.
// - The held keys, the screen, the hold of scene loads and a thumb on the joystick (with the
//   joystick's base and knob) are carried by the recording's input state (Start::keys,
//   screen, hold, pointers). A finger held by the UI or a world object is not: what it went
//   down on was the old scene's, so a load under such a finger opens no new part
//   (Recorder::checkpoint).
// - The clock (Time), on which the ending's time played rests, is in the checkpoint.
// - The advert adapter survives loads as an object, and the host holds its adverts (their
//   handles, listeners and waiting requests). A fresh start would make the adapter anew from
//   the scene's copy, under new handles, and the host's recorded answers name the old ones;
//   so the host's numbering, live adverts and waiting requests and the adapter's handles and
//   screen size are carried (captureAdverts), and the new adapter takes them up, giving
//   the adverts their listeners and the requests their callbacks again.
#include <string>

#include "app/replay/Recording.h"

namespace replay {

/// Fills in the state a scene load carries over, as it stands now, for the scene named.
void capture(Start& s, const std::string& scene);
/// Puts that state back before the scene is built; false with the reason in `error`.
bool restore(const Start& s, std::string& error);

/// The adverts as they stand now; null when the host has made nothing and no adapter is in
/// use.
Json captureAdverts();
/// Hands them to the installed host and to the adapter the scene is about to make; false with
/// the reason in `error`.
bool restoreAdverts(const Json& adverts, std::string& error);

}  // namespace replay
