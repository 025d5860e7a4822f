#pragma once
// Banners: one big line across the middle of the screen for a few seconds, naming an
// outcome the player must not miss (a battle won or lost, a barracks captured, a new small
// stage, a scene complete). A banner takes no touches: a thumb on it reaches the joystick
// and the scene below, as if it were not there.
//
// Use it from ui/ or above with a text key, or with a pattern and its values:
//
//   横幅提示::显示("战斗胜利");
//   横幅提示::显示("战斗失败，还剩{0}个敌人", {std::to_string(n)});
//
// Keys and patterns are written in Chinese, each with its English line in Data/语言_英文;
// they are shown in the player's language (engine::Translations). Game code below ui/ does
// not call this: it emits a typed signal (UnitSignals, SiegeSignals) and 结局播报 turns it
// into a banner.
//
// A new banner replaces the one showing and starts its time again. The banner draws from
// the UI package "UI/Banner" (component "横幅") on a scene object of its own, made on first
// use and kept across scene loads, so the banner of a finished scene is still read as the
// next one starts. It runs on unscaled time: a paused game (a rewarded video) does not hold
// it on the screen.
#include <initializer_list>
#include <string>

#include "platform/reflect/Reflect.h"

class 横幅提示 : public engine::Component {
  ENGINE_COMPONENT(横幅提示)
 public:
  static constexpr float 显示秒数 = 2.6f;  ///< unscaled seconds a banner stays

  /// Shows the text of a key of the strings table.
  static void 显示(const std::string& 文本);
  /// Shows a pattern ("还剩{0}个敌人") with its values filled in.
  static void 显示(const std::string& 模式, std::initializer_list<std::string> 参数);
  /// What the banner reads now, in the player's language; empty when none shows.
  [[nodiscard]] static std::string 当前文本();

  /// The banner in this run; empty until the first one is shown.
  static inline engine::Ref<横幅提示> Ptr;

  void onUpdate() override;

 private:
  static 横幅提示& 实例();
  void 播放(const std::string& 已译文本);

  std::string 文本_;  ///< shown now, translated; empty when hidden
  double 剩余_ = 0;   ///< unscaled seconds left
};
