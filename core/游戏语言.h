#pragma once
// The one language every shown text is in. Chinese is the language the game's texts are
// written in (they are the keys of the translation table), so choosing it installs no
// translation; English installs the table "Data/语言_英文".
//
// Which one: the language named for this run (`--lang`, the page's `?lang=`), else the one
// the player chose in the settings, else the device's (the browser's languages, the
// desktop's locale; Chinese in `sanguo sim`).
#include <string>
#include <string_view>

struct 游戏语言 {
  static constexpr const char* 中文 = "zh";
  static constexpr const char* 英文 = "en";
  static constexpr const char* 英文表 = "Data/语言_英文";

  /// "zh" or "en"; anything else leaves the device's language as it was (logged).
  static void 设置设备语言(const std::string& code);
  /// Names the language for the run; empty: none named.
  static void 设置指定语言(const std::string& code);
  /// The language shown now.
  [[nodiscard]] static std::string 当前();
  /// Installs the translation of 当前(): none for Chinese, the English table for English
  /// (a missing or broken table is logged and the texts show as written).
  static void 安装();
  /// The player's choice in the settings: stored, it wins over a language named for the run
  /// from now on, and every shown text follows at once.
  static void 选择(const std::string& code);

  [[nodiscard]] static bool 有效(std::string_view code) { return code == 中文 || code == 英文; }
  /// The language of a locale or language tag: Chinese for any "zh" one ("zh_CN.UTF-8",
  /// "zh-Hant-TW"), English for every other, empty ones and "C" too.
  [[nodiscard]] static std::string 从区域(std::string_view tag);
};
