#pragma once
// Delayed and repeating calls by registered name. They run on scaled time, go on while the
// object is inactive and end with their component.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

class Component;

class Scheduler {
 public:
  void add(Component& target, std::string_view callName, double delay, double rate, bool repeat);
  void cancel(const Component& target, std::string_view callName);
  [[nodiscard]] bool pending(const Component& target, std::string_view callName) const;
  /// Runs what fell due in the last dt seconds of scaled time; a repeating call runs as
  /// often as its rate says, several times in one long frame if need be.
  void tick(double dt);
  void clear() {
    calls_.clear();
    swept_ = false;
  }

 private:
  /// A bound on the runs of one call in one tick, so that a rate far below the frame
  /// time cannot stall the frame; what is left over runs in the following ticks.
  static constexpr int MAX_RUNS_PER_TICK = 1000;
  void runDue(double dt);

  struct Call {
    Ref<Component> target;
    /// The name as the type table holds it, so that a call made costs no copy of it.
    std::string_view name;
    const MemberCall* run = nullptr;
    double remaining = 0;
    double rate = 0;
    bool repeat = false;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  /// Since the last sweep: a call was cancelled or ran out, or an object may have died
  /// (World::activityVersion moved). Otherwise there is nothing to sweep.
  bool swept_ = false;
  std::uint64_t sweptAt_ = 0;
};

}  // namespace engine
