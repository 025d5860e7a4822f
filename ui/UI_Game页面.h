#pragma once
// The pages of the HUD package's controllers (assets/UI/Main.json) that the HUD turns to,
// by what each shows; a page's number is its place in the controller's list there.
struct UI_Game页面 {
  /// "c2", the general selection, and "c4", the battle button: hidden or shown.
  static constexpr int 隐藏 = 0;
  static constexpr int 显示 = 1;

  /// "弹窗": the pop-ups.
  static constexpr int 补给弹窗 = 3;
  static constexpr int 招募弹窗 = 4;
  static constexpr int 武装弹窗 = 5;
  static constexpr int 提速弹窗 = 6;
  static constexpr int 更多游戏弹窗 = 7;

  /// "点将": on while the recruitment pop-up opens.
  static constexpr int 点将中 = 1;

  /// "轮播", the video offers' carousel: none shown, or the offer of the rotation's place i
  /// on page 轮播首页 + i (the mount, the catapult, the armour, the speed boost).
  static constexpr int 轮播无 = 0;
  static constexpr int 轮播首页 = 1;
  static constexpr int 轮播提速 = 4;

  /// A general card's "c1": unlocked (its select button), waiting (its video button), or
  /// locked (the level that unlocks it).
  static constexpr int 武将已解锁 = 0;
  static constexpr int 武将待解锁 = 1;
  static constexpr int 武将未解锁 = 2;
};
