/*
 * Shortens a gold cost to whole thousands or millions for display.
 */
#include "core/production/生产定义.h"

namespace {
constexpr int THOUSAND = 1000;
constexpr int MILLION = 1000000;
constexpr int BILLION = 1000000000;
}  // namespace

std::string 生产定义::消耗金币文本() const {
  const int c = _消耗金币;
  if (c < THOUSAND) return std::to_string(c);
  if (c < MILLION) return std::to_string(c / THOUSAND) + "k";
  // Integer division drops the remainder: 1999999 gives "1m".
  if (c < BILLION) return std::to_string(c / MILLION) + "m";
  return std::to_string(c / BILLION) + "m+";
}
