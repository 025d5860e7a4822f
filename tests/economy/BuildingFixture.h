#pragma once
// A small base for the buildings' tests: buildings made in code from a few numbers, each
// level node with its payment bar, trigger and unlock panel, and a bare hero body that is
// walked into and out of the spots.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/等级控制.h"
#include "economy/资源进度条.h"
#include "tests/support/TestWorld.h"
#include "units/士兵.h"

/// One level that can be bought (the top level is added after the last of these).
struct 等级设定 {
  int 金币 = 0;
  int 食物 = 0;
  std::string 前置 = {};  ///< prerequisite kind; empty: the building's own kind
  int 前置等级 = 0;
};

struct 建筑设定 {
  std::string 名称 = "主城";
  std::string 类型 = "主城";
  std::vector<等级设定> 等级{{}};
  std::string 生成士兵名称 = "测";
  int 当前等级 = 0;
  float x = 0;  ///< where it stands; buildings of one test stand apart
};

class BuildingTest : public TestWorld {
 protected:
  void SetUp() override;

  engine::GameObject* 建造(const 建筑设定& 设定);
  /// A bare hero body tagged "Player", carrying goods, standing away from every spot.
  士兵& 主角(int 金币 = 0, int 食物 = 0);

  static 建筑& 建筑of(engine::GameObject* o) { return *o->getComponent<建筑>(); }
  static engine::GameObject& 节点(engine::GameObject* b, int level);
  static 等级控制& 控制(engine::GameObject* b, int level);
  static 建筑触发器& 触发器(engine::GameObject* b, int level);
  static 资源进度条& 进度条(engine::GameObject* b, int level);
  /// The bar's value, maximum and text as "7/20 13".
  static std::string 条(engine::GameObject* b, int level);
  static bool 显示中(engine::GameObject& o) { return o.activeInHierarchy(); }
  /// The unlock panel's "c1" page, or -1 while it is hidden.
  static int 锁页(engine::GameObject* b, int level);

  /// Puts the hero on a level's trigger (or away from every spot) and steps a frame.
  void 走进(engine::GameObject* b, int level);
  void 离开();
  /// Steps frames of 1/60 s for that long.
  void 等待(double seconds) { stepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  engine::GameObject* hero_ = nullptr;
  int templates_ = 0;
};
