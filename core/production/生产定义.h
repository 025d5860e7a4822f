#pragma once
// One level of one technology of an area, as a row of the production table.
#include <string>

class 生产定义 {
 public:
  std::string 描述;
  float 数值 = 0;
  /// Highest level of the technology.
  int 等级上限 = 0;
  /// The area, and its level, that this row needs.
  std::string 区域名称限制;
  int 区域等级限制 = 0;

  [[nodiscard]] int 消耗金币() const { return _消耗金币; }
  void 消耗金币(int value) { _消耗金币 = value; }
  /// The gold cost as the HUD shows it: "999", "1k", "999k", "1m", "2m+".
  [[nodiscard]] std::string 消耗金币文本() const;

 private:
  int _消耗金币 = 0;
};
