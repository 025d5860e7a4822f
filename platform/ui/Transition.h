#pragma once
// A named, key-framed animation of a component's children: display offset, scale, alpha
// and visibility over time. Playing transitions are advanced by the UI system every frame,
// on unscaled time when they ignore the time scale (the default on the screen, so pop-ups
// still move while a rewarded video has the game paused) and on scaled time otherwise.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiDesc.h"

namespace engine::ui {

class GComponent;
class GObject;

class Transition {
 public:
  Transition(GComponent& owner, TransitionDesc desc);
  ~Transition();
  Transition(const Transition&) = delete;
  Transition& operator=(const Transition&) = delete;

  [[nodiscard]] const std::string& name() const { return desc_.name; }
  [[nodiscard]] float duration() const { return desc_.duration; }
  [[nodiscard]] bool playing() const { return playing_; }

  /// Starts from the first key (again, if it was playing; the earlier onComplete is
  /// dropped). times < 0 loops until stopped. onComplete runs once after the last round.
  void play(std::function<void()> onComplete = {}, int times = 1, float delay = 0);
  /// Stops; setToComplete leaves the targets at the last key, processCallback runs onComplete.
  void stop(bool setToComplete = true, bool processCallback = false);

  void setIgnoreTimeScale(bool ignore) { ignoreTimeScale_ = ignore; }
  /// Explicit setting, else true while the owner's tree is on the screen root.
  [[nodiscard]] bool ignoresTimeScale() const;

  /// Moves the transition on by dt seconds.
  void advance(float dt);
  /// Advances every playing transition by the frame time that applies to it.
  static void stepAll(float scaledDt, float unscaledDt);
  [[nodiscard]] static std::size_t playingCount();

 private:
  struct Target {
    std::weak_ptr<GObject> object;
    GObject* self = nullptr;  ///< the owner itself, which the transition cannot outlive
    [[nodiscard]] GObject* get() const { return self ? self : object.lock().get(); }
  };
  void resolveTargets();
  void applyAt(float t);
  void finish();

  GComponent& owner_;
  TransitionDesc desc_;
  std::optional<bool> ignoreTimeScale_;
  std::vector<Target> targets_;  ///< one per item
  std::function<void()> onComplete_;
  bool playing_ = false;
  int roundsLeft_ = 0;  ///< < 0: endless
  float delay_ = 0;
  float elapsed_ = 0;
};

}  // namespace engine::ui
