#pragma once
// What the economy tells the screen above it. The HUD, built above economy/, listens and
// owns its connections; with no HUD nothing listens and the economy works on its own.
#include "platform/scene/Signal.h"

/// The HUD's clips that the economy plays (the HUD plays them through GameGlobal::播放音效).
enum class 界面音效 { 拾取交付货币, 建筑建造升级, 主基地升级 };

struct EconomySignals {
  /// Plays one of the HUD's clips.
  static inline engine::Signal<界面音效> 播放音效;
  /// The hero stepped into the build spot of an infantry barracks with no general
  /// (当前建筑::当前兵营 and 当前建筑触发器 are set): the HUD opens the general selection.
  static inline engine::Signal<> 显示选武将界面;
  /// The hero left that spot: the HUD closes the selection.
  static inline engine::Signal<> 隐藏选武将界面;
};
