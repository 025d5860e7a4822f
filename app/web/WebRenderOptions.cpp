#include "app/web/WebRenderOptions.h"

#include <emscripten.h>

#include <cstdlib>
#include <string>

#include "app/FrameLoop.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"

namespace {

FrameLoop* frameLoop = nullptr;

// The value of a query parameter of the page's address, or "" without one. (Kept from the
// formatter: it would split JavaScript's operators.)
// clang-format off
EM_JS(char*, sanguoPageOption, (const char* name), {
  var value = new URLSearchParams(location.search).get(UTF8ToString(name));
  return stringToNewUTF8(value ? value : "");
});
// clang-format on

std::string pageOption(const char* name) {
  char* raw = sanguoPageOption(name);
  std::string value = raw ? raw : "";
  std::free(raw);
  return value;
}

}  // namespace

namespace web {

void applyRenderOptions(FrameLoop& loop) {
  frameLoop = &loop;
  loop.renderer().setBatched(pageOption("batch") != "0");
}

}  // namespace web

/// 1 draws objects sharing a mesh together and leaves out what is outside the view; 0 one
/// object a draw.
extern "C" EMSCRIPTEN_KEEPALIVE void sanguo_set_batching(int on) {
  if (frameLoop) frameLoop->renderer().setBatched(on != 0);
}

/// 0 leaves the screen UI out of the picture, 1 shows it again.
extern "C" EMSCRIPTEN_KEEPALIVE void sanguo_show_screen_ui(int shown) {
  if (frameLoop) frameLoop->renderer().setScreenUiShown(shown != 0);
}

/// Draw calls of the last frame drawn.
extern "C" EMSCRIPTEN_KEEPALIVE int sanguo_draw_calls() {
  return frameLoop ? frameLoop->renderer().drawCalls() : 0;
}

/// 1 stops game time (the time scale a rewarded video sets), 0 lets it run again: the
/// picture then changes only with the renderer.
extern "C" EMSCRIPTEN_KEEPALIVE void sanguo_hold_still(int hold) {
  engine::Time::setTimeScale(hold ? 0.0f : 1.0f);
}
