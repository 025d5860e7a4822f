/*
 * Each enumeration is paired with an ENGINE_ENUM_NAMES_OF line that lists its enumerators for the
 * reflection layer, so a value added to one belongs in the other.
 */
#pragma once
// The enumerations the whole game shares; each is stored as a 32-bit signed integer.
#include <cstdint>

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/FieldCodec.h"

// Null is -1 here because 0 is 典韦: a zeroed value names a general, while in the other enumerations
// zero is NullType.
enum class 武将 : int32_t {
  NullType = -1,
  典韦 = 0,
  徐晃 = 1,
  张辽 = 2,
  张飞 = 3,
  关羽 = 4,
  赵云 = 5,
  吕蒙 = 6,
  周瑜 = 7,
  黄盖 = 8,
};

enum class 建筑类型 : int32_t {
  NullType = 0,
  主城 = 1,
  仓库 = 2,
  商队 = 3,
  奇迹雕像 = 4,
  投石车 = 5,
  步兵兵营 = 6,
  武器库 = 7,
  神庙 = 8,
  马厩 = 9,
  骑兵兵营 = 10,
};

enum class 仓库控制类型 : int32_t { NullType = 0, 进金币 = 1, 进食物 = 2, 出金币 = 3, 出食物 = 4 };

enum class 士兵类型 : int32_t { NullType = 0, 友方 = 1, 敌人 = 2 };

ENGINE_ENUM_NAMES_OF(武将, NullType, 典韦, 徐晃, 张辽, 张飞, 关羽, 赵云, 吕蒙, 周瑜, 黄盖);
ENGINE_ENUM_NAMES_OF(建筑类型, NullType, 主城, 仓库, 商队, 奇迹雕像, 投石车, 步兵兵营, 武器库, 神庙,
                     马厩, 骑兵兵营);
ENGINE_ENUM_NAMES_OF(仓库控制类型, NullType, 进金币, 进食物, 出金币, 出食物);
ENGINE_ENUM_NAMES_OF(士兵类型, NullType, 友方, 敌人);
