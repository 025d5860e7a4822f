/*
 * Picks the language to show from the run's named one, the saved setting and the device's, and
 * loads or clears the translation table to match. The two setters only record a code, so 安装 must
 * run after them; 选择 does the whole sequence itself.
 */
#include "core/游戏语言.h"

#include <cctype>

#include "core/游戏设置.h"
#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/ui/Translations.h"

namespace {
std::string& 设备语言() {
  static std::string code = 游戏语言::中文;
  return code;
}
std::string& 指定语言() {
  static std::string code;
  return code;
}
}  // namespace

void 游戏语言::设置设备语言(const std::string& code) {
  if (!有效(code)) {
    engine::Log::error("没有这种语言: \"" + code + "\" (zh 或 en)");
    return;
  }
  设备语言() = code;
}

void 游戏语言::设置指定语言(const std::string& code) {
  if (!code.empty() && !有效(code)) {
    engine::Log::error("没有这种语言: \"" + code + "\" (zh 或 en)");
    return;
  }
  指定语言() = code;
}

std::string 游戏语言::当前() {
  if (!指定语言().empty()) return 指定语言();
  const std::string& chosen = 游戏设置::当前().语言;
  return 有效(chosen) ? chosen : 设备语言();
}

void 游戏语言::安装() {
  if (当前() == 中文) {
    engine::Translations::clear();
    return;
  }
  // Cleared before the lookup, so a missing table does not leave an earlier translation in place.
  engine::Translations::clear();
  if (auto xml = engine::AssetStore::text(英文表)) {
    engine::Translations::install(*xml);
  } else {
    engine::Log::error(std::string("没有英文文本表 ") + 英文表 + ", 文字按原文显示");
  }
}

void 游戏语言::选择(const std::string& code) {
  if (!有效(code)) return;
  // A named language outranks the setting in 当前(), so leaving it would make 安装 ignore this choice.
  指定语言().clear();
  游戏设置::当前().语言 = code;
  游戏设置::保存();
  安装();
}

std::string 游戏语言::从区域(std::string_view tag) {
  if (tag.size() >= 2 && std::tolower(static_cast<unsigned char>(tag[0])) == 'z' &&
      std::tolower(static_cast<unsigned char>(tag[1])) == 'h' &&
      (tag.size() == 2 || tag[2] == '_' || tag[2] == '-' || tag[2] == '.' || tag[2] == '@'))
    return 中文;
  return 英文;
}
