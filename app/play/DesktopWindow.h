#pragma once
// The desktop window: GLFW with an OpenGL ES 3.0 context through EGL (Mesa on Linux),
// turning mouse buttons and motion into pointer samples and WASD or the arrows into the
// keyboard stick of the frame loop it feeds. The window outlives that loop, whose GL
// objects need the window's context to the end.
#include <glm/glm.hpp>
#include <memory>
#include <string>

struct GLFWwindow;
class FrameLoop;

class DesktopWindow {
 public:
  /// The window with its context current, or null with the reason logged (no display, no
  /// GLES 3 driver).
  static std::unique_ptr<DesktopWindow> open(int width, int height, const std::string& title);
  ~DesktopWindow();
  DesktopWindow(const DesktopWindow&) = delete;
  DesktopWindow& operator=(const DesktopWindow&) = delete;

  /// Where input goes from now on; null drops it.
  void feed(FrameLoop* loop) { loop_ = loop; }
  [[nodiscard]] bool shouldClose() const;
  /// Delivers the events that came in since the last call to the frame loop.
  void pollEvents();
  void swapBuffers();
  [[nodiscard]] glm::ivec2 framebufferSize() const;

 private:
  explicit DesktopWindow(GLFWwindow* window) : window_(window) {}
  static void onMouseButton(GLFWwindow* w, int button, int action, int mods);
  static void onCursor(GLFWwindow* w, double x, double y);
  static void onKey(GLFWwindow* w, int key, int scancode, int action, int mods);
  static void onFocus(GLFWwindow* w, int focused);
  [[nodiscard]] glm::vec2 toFramebuffer(double x, double y) const;

  GLFWwindow* window_;
  FrameLoop* loop_ = nullptr;
  bool pressed_ = false;
};
