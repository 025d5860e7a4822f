#pragma once
// Game time. Frame time is the step times the time scale, so with scale 0 every countdown,
// delayed call and tween stands still.

namespace engine {

class Time {
 public:
  [[nodiscard]] static float deltaTime() { return static_cast<float>(delta_); }
  [[nodiscard]] static double time() { return time_; }  ///< scaled seconds since start
  [[nodiscard]] static double unscaledDeltaTime() { return unscaledDelta_; }
  [[nodiscard]] static float timeScale() { return scale_; }
  static void setTimeScale(float scale) { scale_ = scale < 0 ? 0 : scale; }
  [[nodiscard]] static long frameCount() { return frames_; }

  /// Called by the world at the start of a frame with the real (or fixed) step.
  static void advance(double realStep) {
    unscaledDelta_ = realStep;
    delta_ = realStep * scale_;
    time_ += delta_;
    ++frames_;
  }
  /// Puts the clock where a recorded session had it (a replay starting at a later scene).
  static void restore(double time, double delta, double unscaledDelta, float scale, long frames) {
    time_ = time;
    delta_ = delta;
    unscaledDelta_ = unscaledDelta;
    scale_ = scale;
    frames_ = frames;
  }
  static void reset() {
    delta_ = unscaledDelta_ = time_ = 0;
    scale_ = 1;
    frames_ = 0;
  }

 private:
  static inline double delta_ = 0;
  static inline double unscaledDelta_ = 0;
  static inline double time_ = 0;
  static inline float scale_ = 1;
  static inline long frames_ = 0;
};

}  // namespace engine
