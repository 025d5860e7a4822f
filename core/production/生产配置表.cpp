/*
 * Loads table rows into two nested indexes and answers lookups through them. Each row becomes one
 * definition that both indexes point to, and a lookup walks down the keys one level at a time,
 * giving null at the first missing one.
 */
#include "core/production/生产配置表.h"

#include <utility>

void 生产配置表::ReadOneLine() {
  // Every column is read before anything is stored, so a bad row leaves no trace.
  std::string 区域名称 = ReadString();
  // Each read takes the next column, so these statements must keep the file's column order.
  std::string 科技名 = ReadString();
  auto def = std::make_shared<生产定义>();
  def->描述 = ReadString();
  const int 科技等级 = ReadNumber();
  def->数值 = ReadFloat();
  def->消耗金币(ReadNumber());
  def->等级上限 = ReadNumber();
  def->区域名称限制 = ReadString();
  def->区域等级限制 = ReadNumber();

  std::shared_ptr<const 生产定义> shared = std::move(def);
  Infos_1.getOrAdd(区域名称)
      .getOrAdd(科技名)
      .getOrAdd(shared->区域等级限制)
      .tryAdd(科技等级, shared);
  // The pointer is moved only here, since the first index above still needs it.
  Infos_2.getOrAdd(区域名称).getOrAdd(科技名).tryAdd(科技等级, std::move(shared));
}

void 生产配置表::OnReset() {
  Infos_1.clear();
}

const 生产定义* 生产配置表::GetDef(const std::string& 区域名称, const std::string& 科技名,
                                   int 当前科技等级) {
  const auto* techs = Infos_2.find(区域名称);
  const auto* levels = techs ? techs->find(科技名) : nullptr;
  const auto* def = levels ? levels->find(当前科技等级) : nullptr;
  return def ? def->get() : nullptr;
}

const 生产定义* 生产配置表::GetDef_2(const std::string& 区域名称, const std::string& 科技名,
                                     int 当前区域等级) {
  const auto* techs = Infos_1.find(区域名称);
  const auto* areaLevels = techs ? techs->find(科技名) : nullptr;
  const LevelMap* levels = areaLevels ? areaLevels->find(当前区域等级) : nullptr;
  // An empty map has no first element for begin() to give.
  if (!levels || levels->empty()) return nullptr;
  return levels->begin()->second.get();
}
