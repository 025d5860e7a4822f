#pragma once
// The one frame of both windowed front ends: the input that came in since the last frame,
// then the world's step on real time, then the picture. The desktop loop and the browser's
// animation callback each call frame() once per displayed frame; a replay calls advance(),
// which is all of it but the drawing, with the recorded input.
#include <array>
#include <cstdint>
#include <filesystem>
#include <glm/glm.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/Recording.h"
#include "platform/input/KeyboardStick.h"
#include "platform/input/PointerRouter.h"
#include "platform/render/gl/Renderer.h"
#include "platform/ui/UiDrawList.h"

class FrameLoop {
 public:
  /// A long stall (a hidden tab, a debugger) counts as this much game time, no more.
  static constexpr double MAX_STEP = 0.1;

  /// Needs the window's GL context current. A context that cannot run the renderer is
  /// logged at the first frame, which then shows only the sky colour.
  void start(const std::filesystem::path& glyphAtlas);
  /// Queued for the start of the next frame, so the game sees input between frames only.
  void pointer(const engine::PointerSample& sample) {
    pending_.push_back({sample.id, sample.phase, sample.screen, false});
  }
  void cancelPointers();
  engine::KeyboardStick& keys() { return keys_; }

  void frame(double realSeconds, glm::ivec2 framebuffer);
  /// The frame without its picture. Steps count in whole microseconds, pointers in the
  /// recorded quarters of a design point: the game takes what a recording (the active
  /// replay::Recorder) keeps.
  void advance(double realSeconds, glm::ivec2 framebuffer);
  [[nodiscard]] long frames() const { return frames_; }
  /// The last frame's picture on a framebuffer other than the one the game ran for (a
  /// replay watched in a window of another size).
  void draw(glm::ivec2 framebuffer);

  // A replay's input for the next frame, as recorded.
  void replayPointer(const replay::PointerEvent& p) {
    pending_.push_back({p.id, p.phase, p.design, true});
  }
  void replayKeys(const std::array<int, 4>& held) { pendingKeys_ = held; }
  /// Fingers a recording's part begins with, down since before its first frame.
  void replayHeldPointers(const std::vector<engine::PointerRouter::Held>& held,
                          glm::vec2 joystickBase, glm::vec2 joystickKnob) {
    router_.resume(held, joystickBase, joystickKnob);
  }
  /// Real seconds the world's step took in the last frame (0 when the frame had none).
  [[nodiscard]] double stepSeconds() const { return stepSeconds_; }
  /// While held, a scene load waits under the loading cue (the web build holds loads until
  /// the game scenes' assets have arrived).
  void holdSceneLoads(bool hold) { holdLoads_ = hold; }
  /// Takes a glyph atlas file's bytes in place of the one the renderer started with.
  void replaceGlyphAtlas(const std::string& bytes) { renderer_.replaceGlyphAtlas(bytes); }
  /// The picture's options (batching) and figures (draw calls of the last frame).
  engine::gl::Renderer& renderer() { return renderer_; }

 private:
  struct Pending {
    int id = 0;
    engine::PointerPhase phase = engine::PointerPhase::DOWN;
    glm::vec2 at{0.0f};  ///< framebuffer pixels, or design points when `design`
    bool design = false;
  };
  void takePointers();

  std::vector<Pending> pending_;
  std::vector<engine::PointerSample> samples_;
  bool cancelPending_ = false;
  std::optional<std::array<int, 4>> pendingKeys_;
  std::array<int, 4> recordedKeys_{};
  glm::ivec2 recordedScreen_{0};
  bool recordedHold_ = false;
  engine::PointerRouter router_;
  engine::KeyboardStick keys_;
  engine::gl::Renderer renderer_;
  engine::ui::DrawLists lists_;
  long frames_ = 0;
  double stepSeconds_ = 0;
  bool holdLoads_ = false;
  bool loadCued_ = false;  ///< the last frame showed the loading cue and left the load for this one
};
