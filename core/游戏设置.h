#pragma once
// The player's settings: music, sounds and language. They live in the store under their own
// key "Settings" as JSON with a version number, apart from the player record, whose stored
// form is the design's and stays as it is:
//
//   {"version":1,"music":true,"sounds":false,"language":"en"}
//
// Nothing is written until the player changes a setting, so a fresh store stays empty. A
// stored value that cannot be read (not JSON, a wrong kind, another version) is logged once,
// kept aside under "Settings.bad" and dropped; the defaults hold.
#include <optional>
#include <string>

struct 游戏设置 {
  static constexpr int VERSION = 1;

  bool 音乐 = true;  ///< background music on
  bool 音效 = true;  ///< every other sound on
  std::string 语言;  ///< "zh" or "en" as the player chose; empty: the device's language

  /// The settings of this run: the defaults until 读取 reads the store.
  static 游戏设置& 当前();
  /// Reads the store's "Settings" into 当前() and applies the sound switches.
  static void 读取();
  /// Writes 当前() under "Settings" and applies the sound switches.
  static void 保存();
  /// Silences or restores the music and the sounds as 当前() says.
  static void 应用声音();

  [[nodiscard]] std::string toStoredText() const;
  /// None when the text is not this version's settings object.
  [[nodiscard]] static std::optional<游戏设置> fromStoredText(const std::string& text);
};
