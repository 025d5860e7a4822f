#pragma once
// Gesture recognizers fed with touches by the gesture system: a tap and a pan. Each has a
// state, an optional state handler, and the settings the game asks for (forget the
// tracked touches when it ends or fails, run together with other gestures).
#include <functional>
#include <glm/glm.hpp>
#include <optional>

namespace engine {

enum class GestureState { Possible, Began, Changed, Ended, Recognized, Failed };

class GestureRecognizer {
 public:
  virtual ~GestureRecognizer() = default;

  /// Called with the recognizer after each change of state.
  std::function<void(GestureRecognizer&)> stateHandler;
  /// Forget the tracked touch when the gesture ends or fails, ready for the next one.
  bool resetOnEndOrFail = true;
  /// Runs together with every other gesture instead of excluding the exclusive ones.
  bool simultaneousWithAll = false;

  [[nodiscard]] GestureState state() const { return state_; }
  [[nodiscard]] std::optional<int> trackedTouch() const { return touch_; }

  // Touches in design-resolution pixels, origin top left; the gesture system calls these.
  virtual void touchBegan(int id, const glm::vec2& at) = 0;
  virtual void touchMoved(int id, const glm::vec2& at) = 0;
  virtual void touchEnded(int id, const glm::vec2& at) = 0;
  /// The frame goes on; time-based gestures check their limits here.
  virtual void tick(double /*dt*/) {}
  /// Drops the tracked touch and goes back to Possible without telling anyone.
  void reset() {
    touch_.reset();
    state_ = GestureState::Possible;
  }

 protected:
  void setState(GestureState s);
  /// A touch is held and the gesture has not finished with it.
  [[nodiscard]] bool tracking() const;
  std::optional<int> touch_;

 private:
  GestureState state_ = GestureState::Possible;
};

/// A short touch that barely moves.
class TapGesture : public GestureRecognizer {
 public:
  float maxDuration = 0.3f;   ///< seconds
  float maxDistance = 20.0f;  ///< pixels

  void touchBegan(int id, const glm::vec2& at) override;
  void touchMoved(int id, const glm::vec2& at) override;
  void touchEnded(int id, const glm::vec2& at) override;
  void tick(double dt) override;

 private:
  glm::vec2 start_{0.0f};
  double held_ = 0;
};

/// A touch that is dragged: began at its first point, changed while it moves.
class PanGesture : public GestureRecognizer {
 public:
  void touchBegan(int id, const glm::vec2& at) override;
  void touchMoved(int id, const glm::vec2& at) override;
  void touchEnded(int id, const glm::vec2& at) override;

  [[nodiscard]] glm::vec2 startPoint() const { return start_; }
  [[nodiscard]] glm::vec2 currentPoint() const { return current_; }
  [[nodiscard]] bool active() const {
    return state() == GestureState::Began || state() == GestureState::Changed;
  }

 private:
  glm::vec2 start_{0.0f};
  glm::vec2 current_{0.0f};
};

}  // namespace engine
