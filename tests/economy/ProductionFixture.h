#pragma once
// A small base for the producers' tests: a barracks, an armoury with its forge and three
// boxes, and a stable, each laid out as the scene lays them out (control, trigger and bars
// under the building), with bars from a test UI package, soldier templates under
// "Prefab/步兵<level>" and a hero that walks into triggers.
#include <string>

#include "tests/units/UnitFixture.h"

class 建筑;
class 造兵控制;
class 造武器控制;
class 马厩控制;

class ProductionTest : public UnitTest {
 protected:
  void SetUp() override;

  /// The barracks "步兵兵营" (spawn name 步兵), unbuilt: 5 food a soldier, 3 s, a store of
  /// 20, caps 0, 2 and 1 for levels 0 to 2.
  造兵控制& barracks();
  /// The armoury "武器库", unbuilt: a forge of 3 weapons over 3 boxes, 5 food a weapon,
  /// 2 s, a store of 20, weapon models for levels 0 to 2 ("Prefab/测试/武器<level>").
  造武器控制& armoury();
  /// The stable "马厩", unbuilt, selling the mount for 10 gold.
  马厩控制& stable();

  static 建筑& building(const engine::Component& control);
  /// The hero's unit, carrying that load, standing outside every trigger.
  士兵& hero(int 金币, int 食物);
  /// Moves the hero onto the object (a trigger) or away, then steps one frame.
  void walkInto(engine::Component& trigger);
  void walkAway();
  /// Puts food in the control's store (its trigger and bar) as a hero paying would.
  static void stock(engine::Component& control, int food);

  /// Runs that long in frames of STEP.
  void run(double seconds);

  static constexpr double STEP = 0.25;  ///< exact in binary, so timers land on whole seconds
  engine::GameObject* heroObject = nullptr;
};
