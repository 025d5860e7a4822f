#include "platform/scene/Scheduler.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/World.h"

namespace engine {

void Scheduler::add(Component& target, std::string_view callName, double delay, double rate,
                    bool repeat) {
  const auto* run = target.type().callable(callName);
  if (!run) {
    Log::error("no callable " + std::string(callName) + " on " + target.type().name + " of " +
               target.gameObject().path());
    return;
  }
  calls_.push_back({Ref<Component>(&target), target.type().callableName(callName), run,
                    std::max(0.0, delay), rate, repeat, false});
}

void Scheduler::cancel(const Component& target, std::string_view callName) {
  for (auto& call : calls_) {
    if (call.target.get() == &target && (callName.empty() || call.name == callName)) {
      call.cancelled = true;
      swept_ = false;
    }
  }
}

bool Scheduler::pending(const Component& target, std::string_view callName) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const Call& c) {
    return !c.cancelled && c.target.get() == &target && c.name == callName;
  });
}

void Scheduler::tick(double dt) {
  // With time stopped nothing is due, not even a call made with no delay.
  if (dt > 0) runDue(dt);
  if (swept_ && sweptAt_ == World::activityVersion()) return;
  calls_.erase(std::remove_if(calls_.begin(), calls_.end(),
                              [](const Call& c) { return c.cancelled || !c.target; }),
               calls_.end());
  swept_ = true;
  sweptAt_ = World::activityVersion();
}

void Scheduler::runDue(double dt) {
  // Calls added while ticking wait for the next tick, so walk only the ones present now.
  std::size_t n = calls_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!calls_[i].cancelled) calls_[i].remaining -= dt;
  }
  // A frame longer than a repeating call's rate owes it several runs: make them in rounds,
  // one run per due call a round in creation order, so that the order within an ordinary
  // frame is the order the calls were made.
  for (int round = 0; round < MAX_RUNS_PER_TICK; ++round) {
    bool ran = false;
    for (std::size_t i = 0; i < n; ++i) {
      if (calls_[i].cancelled || calls_[i].remaining > 0) continue;
      if (round > 0 && !(calls_[i].repeat && calls_[i].rate > 0)) continue;
      Component* target = calls_[i].target.get();
      if (!target) {
        calls_[i].cancelled = true;
        swept_ = false;
        continue;
      }
      if (calls_[i].repeat) {
        calls_[i].remaining = calls_[i].rate > 0 ? calls_[i].remaining + calls_[i].rate : 0.0;
      } else {
        calls_[i].cancelled = true;
        swept_ = false;
      }
      // The call may grow calls_ and move this entry; the function lives in the type table.
      const auto* run = calls_[i].run;
      (*run)(*target);
      ran = true;
    }
    if (!ran) return;
  }
}

}  // namespace engine
