/*
 * Fixes the number behind each shared enumerator, then pairs it with its text through
 * ENGINE_ENUM_NAMES.
 */
#pragma once
// The enumerations the whole game shares; each is stored as a 32-bit signed integer.
#include <cstdint>

#include "platform/reflect/FieldCodec.h"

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

// The pairs are written out by hand, so a new enumerator needs its own entry here too.
ENGINE_ENUM_NAMES(武将, {武将::NullType, "NullType"}, {武将::典韦, "典韦"}, {武将::徐晃, "徐晃"},
                  {武将::张辽, "张辽"}, {武将::张飞, "张飞"}, {武将::关羽, "关羽"},
                  {武将::赵云, "赵云"}, {武将::吕蒙, "吕蒙"}, {武将::周瑜, "周瑜"},
                  {武将::黄盖, "黄盖"});
ENGINE_ENUM_NAMES(建筑类型, {建筑类型::NullType, "NullType"}, {建筑类型::主城, "主城"},
                  {建筑类型::仓库, "仓库"}, {建筑类型::商队, "商队"},
                  {建筑类型::奇迹雕像, "奇迹雕像"}, {建筑类型::投石车, "投石车"},
                  {建筑类型::步兵兵营, "步兵兵营"}, {建筑类型::武器库, "武器库"},
                  {建筑类型::神庙, "神庙"}, {建筑类型::马厩, "马厩"},
                  {建筑类型::骑兵兵营, "骑兵兵营"});
ENGINE_ENUM_NAMES(仓库控制类型, {仓库控制类型::NullType, "NullType"},
                  {仓库控制类型::进金币, "进金币"}, {仓库控制类型::进食物, "进食物"},
                  {仓库控制类型::出金币, "出金币"}, {仓库控制类型::出食物, "出食物"});
ENGINE_ENUM_NAMES(士兵类型, {士兵类型::NullType, "NullType"}, {士兵类型::友方, "友方"},
                  {士兵类型::敌人, "敌人"});
