/*
 * Listens on the whole document for player gestures and resumes each OpenAL audio context that is
 * not running. The listeners remove themselves once nothing is left to resume. A gesture that
 * finds no waiting context, even because none exists yet, removes them too, and they are installed
 * only once.
 */
#include "platform/audio/device/WebAudioUnlock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// clang-format off
EM_JS(void, sanguo_resume_web_audio_on_gesture, (), {
  if (typeof document === "undefined") return;
  var events = ["touchend", "pointerup", "click", "mousedown", "keydown"];
  function suspended() {
    var list = [];
    if (typeof AL === "undefined" || !AL.contexts) return list;
    for (var id in AL.contexts) {
      var ctx = AL.contexts[id];
      if (ctx && ctx.audioCtx && ctx.audioCtx.state !== "running") list.push(ctx.audioCtx);
    }
    return list;
  }
  function unhook() {
    // The capture flag has to match the one used when adding, or the listener stays.
    events.forEach(function(e) { document.removeEventListener(e, onGesture, true); });
  }
  function onGesture() {
    var waiting = suspended();
    if (waiting.length === 0) { unhook(); return; }
    waiting.forEach(function(ac) {
      // resume() finishes later, so the check waits for it; a refusal keeps the listeners for the
      // next gesture.
      ac.resume().then(function() { if (suspended().length === 0) unhook(); },
                       function() {});
    });
  }
  events.forEach(function(e) { document.addEventListener(e, onGesture, true); });
});
// clang-format on
#endif

namespace engine {

void resumeWebAudioOnGesture() {
#ifdef __EMSCRIPTEN__
  static bool installed = false;
  if (installed) return;
  installed = true;
  sanguo_resume_web_audio_on_gesture();
#endif
}

}  // namespace engine
