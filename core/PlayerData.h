#pragma once
// The player's progress: the only data that outlives a run. Stored as compact JSON with
// the keys in declaration order and generals as their integer values.
#include <optional>
#include <string>
#include <vector>

#include "core/Enums.h"

struct PlayerData {
  武将 上一关击败武将 = 武将::NullType;
  std::vector<武将> 已解锁武将列表;
  std::vector<武将> 待解锁武将列表;
  int 坐骑视频观看次数 = 3;
  bool 拥有永久坐骑 = false;
  bool 已完成新手引导 = false;

  /// New-player set-up: 张飞 is the only unlocked general.
  void Init();

  [[nodiscard]] std::string toStoredText() const;
  /// The record in a stored text; missing keys keep their defaults, unknown keys are
  /// ignored. A value of the wrong kind (or a general outside the enumeration) takes its
  /// default, a list drops only its bad entries, and each such field's name is added to
  /// badFields. None when the text is not a JSON object at all.
  [[nodiscard]] static std::optional<PlayerData> fromStoredText(
      const std::string& text, std::vector<std::string>* badFields = nullptr);
};
