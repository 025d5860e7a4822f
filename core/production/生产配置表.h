#pragma once
// The production table: per area and technology, one 生产定义 per technology level. Its two
// indexes are static and outlive scenes; within each, the first row of a key path wins.
#include <memory>
#include <string>

#include "core/common/ConfigParserBase.h"
#include "core/common/OrderedHashMap.h"
#include "core/production/生产定义.h"

class 生产配置表 : public Common::ConfigParserBase {
 public:
  /// Definitions by technology level; a row's definition is shared by both indexes.
  using LevelMap = Common::OrderedHashMap<int, std::shared_ptr<const 生产定义>>;
  template <typename V>
  using ByName = Common::OrderedHashMap<std::string, V>;

  /// area -> technology -> required area level -> technology level -> definition.
  static inline ByName<ByName<Common::OrderedHashMap<int, LevelMap>>> Infos_1;
  /// area -> technology -> technology level -> definition.
  static inline ByName<ByName<LevelMap>> Infos_2;

  /// Columns: area, technology, description, technology level, value, gold cost, level
  /// cap, required area, required area level.
  void ReadOneLine() override;
  /// Only Infos_1 is rebuilt on a load; rows already in Infos_2 keep their place.
  void OnReset() override;

  /// The definition of a technology at a technology level; null when any key is unknown.
  [[nodiscard]] static const 生产定义* GetDef(const std::string& 区域名称,
                                              const std::string& 科技名, int 当前科技等级);
  /// The first row of the file, for that area and technology, that requires the area level
  /// `当前区域等级`; null when there is none.
  [[nodiscard]] static const 生产定义* GetDef_2(const std::string& 区域名称,
                                                const std::string& 科技名, int 当前区域等级);
};
