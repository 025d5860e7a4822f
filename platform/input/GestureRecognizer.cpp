/*
 * Drives the tap and pan recognizers as small state machines. Each follows one touch from
 * touchBegan on and ignores other ids; changes go through setState, which tells the handler and
 * then, if asked, resets for the next touch.
 */
#include "platform/input/GestureRecognizer.h"

namespace engine {

void GestureRecognizer::setState(GestureState s) {
  state_ = s;
  if (stateHandler) stateHandler(*this);
  bool over =
      s == GestureState::Ended || s == GestureState::Recognized || s == GestureState::Failed;
  // Reset comes after the handler, so the handler still sees the final state and the tracked
  // touch.
  if (over && resetOnEndOrFail) reset();
}

// [SECTION] Tap

bool GestureRecognizer::tracking() const {
  // With resetOnEndOrFail off, a finished gesture keeps its touch, so the state must be checked
  // too.
  return touch_ && (state_ == GestureState::Possible || state_ == GestureState::Began ||
                    state_ == GestureState::Changed);
}

void TapGesture::touchBegan(int id, const glm::vec2& at) {
  if (tracking()) return;
  reset();
  touch_ = id;
  start_ = at;
  held_ = 0;
}

void TapGesture::touchMoved(int id, const glm::vec2& at) {
  if (!tracking() || touch_ != id) return;
  if (glm::distance(at, start_) > maxDistance) setState(GestureState::Failed);
}

void TapGesture::touchEnded(int id, const glm::vec2& at) {
  if (!tracking() || touch_ != id) return;
  // The distance is measured again because the release point may differ from the last move.
  bool tap = held_ <= maxDuration && glm::distance(at, start_) <= maxDistance;
  setState(tap ? GestureState::Recognized : GestureState::Failed);
}

void TapGesture::tick(double dt) {
  if (!tracking()) return;
  held_ += dt;
  // Fails a long press while the finger is still down, without waiting for its release.
  if (held_ > maxDuration) setState(GestureState::Failed);
}

// [SECTION] Pan

void PanGesture::touchBegan(int id, const glm::vec2& at) {
  if (tracking()) return;
  reset();
  touch_ = id;
  // Both points are set before the state changes, so a Began handler reads a drag of zero, not the
  // previous one.
  start_ = current_ = at;
  setState(GestureState::Began);
}

void PanGesture::touchMoved(int id, const glm::vec2& at) {
  if (!tracking() || touch_ != id) return;
  current_ = at;
  setState(GestureState::Changed);
}

void PanGesture::touchEnded(int id, const glm::vec2& at) {
  if (!tracking() || touch_ != id) return;
  current_ = at;
  setState(GestureState::Ended);
}

}  // namespace engine
