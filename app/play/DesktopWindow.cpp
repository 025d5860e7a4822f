/*
 * Opens a GLFW window and turns its events into input for the frame loop last given to feed().
 * open() stores the object in GLFW's user pointer, and the static callbacks read it back to reach
 * loop_ and pressed_. pollEvents() delivers the callbacks, which only queue samples or set keys,
 * so the game acts on them in the frame() that follows. The destructor ends the GLFW library that
 * open() started.
 */
#include "app/play/DesktopWindow.h"

#include <GLFW/glfw3.h>

#include "app/FrameLoop.h"
#include "platform/log/Log.h"

namespace {

DesktopWindow* self(GLFWwindow* w) {
  return static_cast<DesktopWindow*>(glfwGetWindowUserPointer(w));
}

void logGlfwError(int code, const char* text) {
  engine::Log::error("window system: " + std::string(text) + " (" + std::to_string(code) + ")");
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::open(int width, int height,
                                                   const std::string& title) {
  // GLFW accepts this callback before glfwInit, so a failing init can still log its cause.
  glfwSetErrorCallback(logGlfwError);
  if (!glfwInit()) {
    engine::Log::error("cannot open a window: no display to open it on");
    return nullptr;
  }
  glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
  glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
  glfwWindowHint(GLFW_DEPTH_BITS, 24);
  glfwWindowHint(GLFW_SAMPLES, 4);
  GLFWwindow* window = glfwCreateWindow(width, height, title.c_str(), nullptr, nullptr);
  if (!window) {
    engine::Log::error("cannot open a window with an OpenGL ES 3.0 context");
    // No DesktopWindow exists yet whose destructor would shut GLFW down, so this path does it by
    // hand.
    glfwTerminate();
    return nullptr;
  }
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);
  std::unique_ptr<DesktopWindow> result(new DesktopWindow(window));
  // Set before the callbacks below, which dereference it unchecked. The object lives on the heap,
  // so its address holds when the unique_ptr is returned.
  glfwSetWindowUserPointer(window, result.get());
  glfwSetMouseButtonCallback(window, onMouseButton);
  glfwSetCursorPosCallback(window, onCursor);
  glfwSetKeyCallback(window, onKey);
  glfwSetWindowFocusCallback(window, onFocus);
  return result;
}

DesktopWindow::~DesktopWindow() {
  glfwDestroyWindow(window_);
  glfwTerminate();
}

bool DesktopWindow::shouldClose() const {
  return glfwWindowShouldClose(window_) != 0;
}
void DesktopWindow::pollEvents() {
  glfwPollEvents();
}
void DesktopWindow::swapBuffers() {
  glfwSwapBuffers(window_);
}

glm::ivec2 DesktopWindow::framebufferSize() const {
  glm::ivec2 size(0);
  glfwGetFramebufferSize(window_, &size.x, &size.y);
  return size;
}

// With a 450 x 975 window on a 900 x 1950 framebuffer the scale is 2, so a cursor at (100, 200)
// becomes (200, 400). A window side of 0 gives a scale of 1 rather than a division by zero.
glm::vec2 DesktopWindow::toFramebuffer(double x, double y) const {
  // Cursor positions are in screen coordinates, which differ from pixels on HiDPI screens.
  int ww = 0, wh = 0;
  glfwGetWindowSize(window_, &ww, &wh);
  glm::vec2 fb(framebufferSize());
  glm::vec2 scale(ww > 0 ? fb.x / static_cast<float>(ww) : 1.0f,
                  wh > 0 ? fb.y / static_cast<float>(wh) : 1.0f);
  return glm::vec2(static_cast<float>(x), static_cast<float>(y)) * scale;
}

void DesktopWindow::onMouseButton(GLFWwindow* w, int button, int action, int /*mods*/) {
  if (button != GLFW_MOUSE_BUTTON_LEFT) return;
  DesktopWindow* win = self(w);
  if (!win->loop_) return;
  double x = 0, y = 0;
  glfwGetCursorPos(w, &x, &y);
  win->pressed_ = action == GLFW_PRESS;
  win->loop_->pointer({0,
                       action == GLFW_PRESS ? engine::PointerPhase::DOWN : engine::PointerPhase::UP,
                       win->toFramebuffer(x, y)});
}

void DesktopWindow::onCursor(GLFWwindow* w, double x, double y) {
  DesktopWindow* win = self(w);
  // Motion counts as a drag only while the left button is held; hovering sends nothing.
  if (win->loop_ && win->pressed_)
    win->loop_->pointer({0, engine::PointerPhase::MOVE, win->toFramebuffer(x, y)});
}

void DesktopWindow::onKey(GLFWwindow* w, int key, int /*scancode*/, int action, int /*mods*/) {
  // A held key is already down in the stick, so its repeats carry no news; past this line the
  // action is a press or a release.
  if (action == GLFW_REPEAT) return;
  DesktopWindow* win = self(w);
  if (!win->loop_) return;
  bool down = action == GLFW_PRESS;
  engine::KeyboardStick& keys = win->loop_->keys();
  switch (key) {
    case GLFW_KEY_W:
    case GLFW_KEY_UP:
      keys.set(engine::KeyboardStick::UP, down);
      break;
    case GLFW_KEY_S:
    case GLFW_KEY_DOWN:
      keys.set(engine::KeyboardStick::DOWN, down);
      break;
    case GLFW_KEY_A:
    case GLFW_KEY_LEFT:
      keys.set(engine::KeyboardStick::LEFT, down);
      break;
    case GLFW_KEY_D:
    case GLFW_KEY_RIGHT:
      keys.set(engine::KeyboardStick::RIGHT, down);
      break;
    case GLFW_KEY_ESCAPE:
      if (down) glfwSetWindowShouldClose(w, GLFW_TRUE);
      break;
    default:
      break;
  }
}

// Clearing pressed_ keeps later motion from being sent as a drag until the next press.
// cancelPointers() drops the samples still queued and has the next frame cancel the router's
// touches and clear the keys.
void DesktopWindow::onFocus(GLFWwindow* w, int focused) {
  if (focused) return;
  DesktopWindow* win = self(w);
  win->pressed_ = false;
  if (win->loop_) win->loop_->cancelPointers();
}
