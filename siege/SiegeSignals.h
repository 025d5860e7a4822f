#pragma once
// What the siege pieces (catapult, airdrop, stage gates) ask of the screen above them. The
// HUD, built above siege/, listens and owns its connections; with no HUD nothing listens
// and the siege pieces work on their own.
#include "platform/scene/Signal.h"

class 空投;

struct SiegeSignals {
  /// The hero stepped onto the catapult's spot: the HUD offers the catapult (at once when
  /// its cool-down is over, otherwise for a video).
  static inline engine::Signal<> 投石车商务实现;
  /// The hero touched an opened supply crate: the HUD opens the supply pop-up for it.
  static inline engine::Signal<空投&> 补充令牌弹窗;
  /// A stage gate finished its scene: the advert adapter drops every rewarded-video
  /// subscriber, so that no listener of the old scene is left.
  static inline engine::Signal<> 清空广告订阅;
  /// A stage gate's interlude ended and the next small stage shows; its number counted
  /// from 1.
  static inline engine::Signal<int> 新小关卡;
  /// A stage gate finished its scene; the next scene loads at the end of this frame.
  static inline engine::Signal<> 场景通关;
};
