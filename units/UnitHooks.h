#pragma once
// Calls from the units into subsystems built later (the HUD, soldier production, the
// buildings). Each hook is empty until its subsystem registers, and an empty hook does
// nothing, so the units work on their own in tests and in early scenes.
#include <functional>
#include <string>

#include "platform/scene/Component.h"

struct UnitHooks {
  /// The HUD's 停止回城: removes its return-to-town marker, if the HUD exists.
  std::function<void()> 停止回城;
  /// The HUD's mount cooldown starts (its 坐骑进入CD := true).
  std::function<void()> 坐骑进入CD;
  /// The HUD's 提速取消: resets its speed-boost button.
  std::function<void()> 提速取消;
  /// The HUD's 新手引导文本显示: shows the tutorial hint (empty text clears it).
  std::function<void(const std::string& 文本)> 新手引导文本显示;
  /// Lowers 当前存在士兵数 of a soldier production (a 造兵控制) by one.
  std::function<void(engine::Component& 造兵控制)> 士兵减少;
  /// 生成士兵名称 of the building of a soldier production (a 造兵控制).
  std::function<std::string(engine::Component& 造兵控制)> 生成士兵名称;

  static UnitHooks& get();
};
