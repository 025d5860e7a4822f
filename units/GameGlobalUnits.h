#pragma once
// The game-wide operations that read or reach the units: the sound's mute (the hero's run
// sound among the sources), the hero's equipment refresh, the battle check, and the totals
// of enemies and enemy barracks. They act on GameGlobal's fields but live a layer above it,
// with the units they call.
class GameGlobalUnits {
 public:
  /// Mutes or restores the effect source, the hero's run sound and the music.
  static void AudioMute();
  static void AudioPlay();
  /// The hero's weapon, armour and mount models from the main city's, the armoury's and
  /// the stable's levels.
  static void 刷新主角装备();
  /// Ends a battle once one side has no one standing.
  static void 检测战斗();
  [[nodiscard]] static int 怪物总数();
  [[nodiscard]] static bool 敌方兵营全部占领();
};
