#pragma once
// Entry point that (re)reads every design table of the game; called at each scene start.

namespace Common {

class ConfigParser {
 public:
  /// Registers the game's tables afresh, loads them and logs one error entry with every
  /// failed line, or "配置表加载成功".
  static void LoadAll();
};

}  // namespace Common
