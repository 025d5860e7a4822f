#pragma once
// What each rewarded offer gives the game: the game-side half of the HUD's offers. The HUD
// (UI_Game奖励.cpp) binds the buttons, asks for the video, runs the cool-downs and shows
// the result; once a video is watched to the end, or at once for a free use that is ready,
// it calls here for the grant itself and reaches into the units, the siege and the record
// through nothing else.
#include "core/Enums.h"

class 士兵;
class 空投;

class 奖励发放 {
 public:
  /// Gold a supply crate gives for the plain and the better claim.
  static constexpr int 普通补给金额 = 10;
  static constexpr int 高级补给金额 = 20;

  /// The hero gets on a horse (a missing hero is skipped).
  static void 上马(士兵* hero);
  /// One counted view of the mount video: the hero mounts, and the last view still owed
  /// makes the mount his for good. Every view is saved, so a player who leaves after two
  /// keeps them. Answers the views still owed (0 or less once the mount is his).
  static int 坐骑视频(士兵* hero);
  static void 武装(士兵* hero);
  static void 提速(士兵* hero);
  /// A crate falls on the scene's drop point.
  static void 呼叫空投();
  /// The catapult is armed: its aim camera and area come on.
  static void 投石车();
  /// The general joins for good, and the record is saved.
  static void 招募(武将 id);
  /// The opened crate's pickups are made worth 金额 gold (a crate gone meanwhile is skipped).
  static void 补给(空投* crate, int 金额);
};
