#pragma once
// The easing curves of the tweens: fraction of time in, fraction of the way out.
#include "platform/tween/Tween.h"

namespace engine {

/// 0 at 0 and exactly 1 at 1 for every curve; out-back overshoots in between.
[[nodiscard]] float applyEase(Ease ease, float t);

}  // namespace engine
