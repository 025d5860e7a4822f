#pragma once
// The shipped resource building (the farm with its three fields) and caravan building, a
// bare hero body that walks onto their spots, and a main city that opens the caravan
// building's levels.
#include <string>
#include <vector>

#include "tests/economy/BuildingFixture.h"
#include "workers/商队工人人工智能.h"
#include "workers/商队建筑.h"
#include "workers/商队建筑造工人触发器.h"
#include "workers/资源建筑.h"
#include "workers/资源建筑工人人工智能.h"
#include "workers/资源建筑界面.h"
#include "workers/资源建筑造工人触发器.h"

class WorkersTest : public BuildingTest {
 protected:
  void SetUp() override;

  /// A copy of the shipped farm (the resource building with its own fields) at x.
  资源建筑& 农庄(float x);
  /// A copy of the bare shipped resource building at x, its list empty.
  资源建筑& 资源建筑at(float x);
  /// A copy of the shipped caravan building at x.
  商队建筑& 商队建筑at(float x);

  /// Puts the hero on that node (or away from everything) and steps a frame.
  void 站到(engine::GameObject* node);
  static engine::GameObject* 子(const engine::Component& c, const std::string& path) {
    return c.gameObject().find(path);
  }

  [[nodiscard]] std::vector<资源建筑工人人工智能*> 采集工人() const;
  [[nodiscard]] std::vector<商队工人人工智能*> 商队() const;

  /// Steps frames until the condition holds or the time runs out; whether it held.
  template <class F>
  bool stepUntil(F&& done, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60.0) {
      if (done()) return true;
      stepFrames(1);
    }
    return done();
  }
};
