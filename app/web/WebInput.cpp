/*
 * Browser callbacks registered by installInput translate DOM events into calls on one shared
 * FrameLoop. Touch and mouse positions pass through toPixels and reach the loop as pointer
 * samples, with identifiers that keep the mouse apart from fingers. Bound keys set directions on
 * the loop's keyboard stick instead. Losing focus or being hidden cancels the pointers in progress
 * and forgets the held mouse button.
 */
#include "app/web/WebInput.h"

#include <emscripten/html5.h>

#include <cstring>

#include "app/FrameLoop.h"

namespace web {
namespace {

FrameLoop* loop = nullptr;
const char* canvas = "#canvas";

// Event positions are CSS pixels of the canvas; the frame loop works in its pixels.
glm::vec2 toPixels(long x, long y) {
  // Both sizes are read for each event, so a resized canvas needs no notice here. With 400 CSS
  // pixels shown from 800 canvas pixels the scale is 2, and x = 100 becomes 200. A zero CSS size
  // falls back to a scale of 1 rather than dividing by zero.
  double cssW = 0, cssH = 0;
  int w = 0, h = 0;
  emscripten_get_element_css_size(canvas, &cssW, &cssH);
  emscripten_get_canvas_element_size(canvas, &w, &h);
  glm::vec2 scale(cssW > 0 ? w / cssW : 1.0, cssH > 0 ? h / cssH : 1.0);
  return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
  engine::PointerPhase phase = engine::PointerPhase::MOVE;
  if (type == EMSCRIPTEN_EVENT_TOUCHSTART) phase = engine::PointerPhase::DOWN;
  if (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL) {
    phase = engine::PointerPhase::UP;
  }
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    // The list also holds fingers that did not cause this event; without the skip, lifting one
    // finger would send UP for the others too.
    if (!t.isChanged) continue;
    // Touch identifiers start at 0 in some browsers; the mouse keeps 0 to itself.
    loop->pointer({static_cast<int>(t.identifier) + 1, phase, toPixels(t.targetX, t.targetY)});
  }
  return EM_TRUE;
}

bool mouseDown = false;

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
  // The button field means nothing during a move, so moves pass here and are filtered by mouseDown
  // instead.
  if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
  glm::vec2 at = toPixels(e->targetX, e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
    mouseDown = true;
    loop->pointer({0, engine::PointerPhase::DOWN, at});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && mouseDown) {
    mouseDown = false;
    loop->pointer({0, engine::PointerPhase::UP, at});
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && mouseDown) {
    loop->pointer({0, engine::PointerPhase::MOVE, at});
  }
  return EM_TRUE;
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  struct Binding {
    const char* code;
    engine::KeyboardStick::Direction direction;
  };
  static const Binding BINDINGS[] = {
      {"KeyW", engine::KeyboardStick::UP},    {"ArrowUp", engine::KeyboardStick::UP},
      {"KeyS", engine::KeyboardStick::DOWN},  {"ArrowDown", engine::KeyboardStick::DOWN},
      {"KeyA", engine::KeyboardStick::LEFT},  {"ArrowLeft", engine::KeyboardStick::LEFT},
      {"KeyD", engine::KeyboardStick::RIGHT}, {"ArrowRight", engine::KeyboardStick::RIGHT}};
  for (const Binding& b : BINDINGS) {
    if (std::strcmp(e->code, b.code) == 0) {
      // Auto-repeat changes nothing on the stick, but the key is still claimed, so a held arrow
      // does not scroll the page.
      if (!e->repeat) loop->keys().set(b.direction, type == EMSCRIPTEN_EVENT_KEYDOWN);
      return EM_TRUE;
    }
  }
  return EM_FALSE;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
  // Cleared along with the pointers, so later moves stay silent until a fresh press.
  mouseDown = false;
  loop->cancelPointers();
  return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) {
    mouseDown = false;
    loop->cancelPointers();
  }
  return EM_FALSE;
}

}  // namespace

void installInput(FrameLoop& frameLoop, const char* canvasSelector) {
  // Set before any registration, because the handlers use loop unchecked. Both the loop and the
  // selector string are kept by pointer and must outlive the listeners.
  loop = &frameLoop;
  canvas = canvasSelector;
  emscripten_set_touchstart_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchmove_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchend_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_touchcancel_callback(canvas, nullptr, EM_FALSE, onTouch);
  emscripten_set_mousedown_callback(canvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mousemove_callback(canvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_mouseup_callback(canvas, nullptr, EM_FALSE, onMouse);
  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, onBlur);
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
}

}  // namespace web
