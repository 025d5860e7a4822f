#pragma once
// What the units tell the screen above them. The HUD, built above units/, listens and owns
// its connections; with no HUD nothing listens and the units work on their own.
#include <string>

#include "core/Enums.h"
#include "platform/scene/Signal.h"

struct UnitSignals {
  /// The hero set off: the HUD removes its return-to-town marker (its 停止回城).
  static inline engine::Signal<> 停止回城;
  /// The hero got off an owned mount: the mount's cooldown starts (坐骑进入CD := true).
  static inline engine::Signal<> 坐骑进入CD;
  /// The ride ended: the HUD resets its speed-boost button (its 提速取消).
  static inline engine::Signal<> 提速取消;
  /// The tutorial hint to show (the HUD's 新手引导文本显示); empty when there is none.
  static inline engine::Signal<const std::string&> 新手引导文本显示;
  /// The hero stands at a battle line with soldiers to lead: the HUD offers the battle
  /// button (its 开战显示); 开战关闭 takes it away.
  static inline engine::Signal<> 开战显示;
  static inline engine::Signal<> 开战关闭;
  /// A battle ended (GameGlobalUnits::检测战斗): true when no enemy was left standing; the
  /// second value is how many enemies still stood (0 on a win).
  static inline engine::Signal<bool, int> 战斗结束;
  /// An enemy barracks was captured; the general it unlocked for recruitment, NullType for
  /// none.
  static inline engine::Signal<武将> 兵营占领;
};
