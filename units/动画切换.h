#pragma once
// One way for every unit to ask its animator for a state.
#include <string>

#include "platform/anim/Animator.h"

/// Switches the animator to the state. A request for the state that is already playing
/// leaves it playing, so the per-frame requests of the AIs (run, idle, death) do not
/// freeze a clip on its first pose; a swing asks for a restart so every swing gets its
/// hit event.
inline void 切换动画(engine::Animator* animator, const std::string& state, float time,
                     bool 重新开始 = false) {
  if (!animator) return;
  if (!重新开始 && animator->currentState() == state) return;
  animator->crossFade(state, time);
}
