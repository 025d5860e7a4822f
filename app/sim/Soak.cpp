#include "app/sim/Soak.h"

#include <cstdio>
#include <memory>

#include "core/GameGlobal.h"
#include "platform/input/Joystick.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"

namespace {
// Seconds between two inputs: quick taps and long walks alike.
constexpr float MIN_GAP = 0.1f;
constexpr float MAX_GAP = 3.0f;

void collectPressable(const engine::ui::GObject& node, const std::string& path,
                      std::vector<std::string>& out) {
  // A finger reaches only what is shown and takes touches; a hidden or untouchable node
  // hides its whole subtree.
  if (!node.visible() || !node.touchable()) return;
  if (node.takesTouch()) out.push_back(path);
  if (const engine::ui::GComponent* com = node.asCom()) {
    for (const auto& child : com->children()) {
      if (child) collectPressable(*child, path + "/" + child->name(), out);
    }
  }
}
}  // namespace

Soak::Soak(uint32_t seed) : seed_(seed), random_(seed) {}

uint32_t Soak::below(uint32_t n) {
  // The high word of bits x n: the same on every standard library, unlike its distributions.
  return static_cast<uint32_t>((uint64_t{random_()} * n) >> 32);
}

float Soak::between(float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(static_cast<double>(random_()) / 4294967295.0);
}

void Soak::beforeFrame(double clock) {
  if (clock + 1e-9 >= nextAction_) {
    act();
    nextAction_ = clock + between(MIN_GAP, MAX_GAP);
  }
  // A resting thumb keeps pressing, as the script's joystick line does; a chasing one
  // follows its enemy.
  if (!holding_) return;
  engine::Joystick* j = engine::Joystick::Ptr.get();
  if (!j) return;
  engine::GameObject* hero = j->target.get();
  if (engine::GameObject* prey = chased_.get(); prey && hero) {
    deflection_ = j->deflectionToward(prey->position() - hero->position());
  }
  j->hold(deflection_);
}

void Soak::act() {
  uint32_t roll = below(100);
  chased_ = nullptr;
  if (roll < 40) {
    // Some holds (15 inputs in 100) steer toward an enemy the draw picks: a hero left to
    // wander would meet the camp too seldom to fight, die and win.
    std::vector<engine::GameObject*> enemies;
    if (roll < 15) {
      for (const auto& e : GameGlobal::敌人列表) {
        if (engine::GameObject* o = e.get()) enemies.push_back(o);
      }
    }
    if (enemies.empty()) {
      deflection_ = {between(-1, 1), between(-1, 1)};
      ++holds_;
    } else {
      chased_ = enemies[below(static_cast<uint32_t>(enemies.size()))];
      ++chases_;
    }
    holding_ = true;
  } else if (roll < 60) {
    holding_ = false;
    if (engine::Joystick* j = engine::Joystick::Ptr.get()) j->release();
    ++releases_;
  } else {
    press(roll < 85);
  }
}

std::vector<std::string> Soak::pressablePaths() const {
  std::vector<std::string> out;
  for (const auto& tree : engine::ui::GRoot::inst().children()) {
    if (tree) collectPressable(*tree, tree->name(), out);
  }
  return out;
}

void Soak::press(bool click) {
  std::vector<std::string> paths = pressablePaths();
  if (paths.empty()) {
    ++noTarget_;
    return;
  }
  const std::string& path = paths[below(static_cast<uint32_t>(paths.size()))];
  // Found again by its path, as a script's click finds it; a name shared by siblings
  // leads to the first of them, which must be shown too.
  engine::ui::GObject* node = engine::ui::GRoot::inst().findChildByPath(path);
  if (!node || !node->visibleInTree()) {
    ++noTarget_;
    return;
  }
  // Held by the tree's owner only: the touch-down may drop it.
  auto keep = node->shared_from_this();
  node->dispatchTouchDown();
  if (click) {
    if (node->visibleInTree()) node->dispatchClick();
    ++clicks_;
  } else {
    ++touchDowns_;
  }
}

bool Soak::afterFrame(double clock) {
  if (broken()) return false;
  if (clock + 1e-9 < nextCheck_) return true;
  while (nextCheck_ <= clock + 1e-9) nextCheck_ += 1;
  ++checks_;
  checkSoakInvariants(logSeen_, failures_);
  logSeen_ = engine::Log::writes();
  checkTimeAdvances(clock);
  if (failures_.empty()) return true;
  for (const SoakFailure& f : failures_) {
    std::fprintf(stderr, "soak: invariant \"%s\" broken at game time %.3f s on %s: %s\n",
                 f.invariant.c_str(), f.gameTime, f.object.c_str(), f.detail.c_str());
  }
  return false;
}

void Soak::checkTimeAdvances(double clock) {
  double now = engine::Time::time();
  if (now != gameTimeSeen_) {
    gameTimeSeen_ = now;
    lastAdvanceClock_ = clock;
    return;
  }
  double still = clock - lastAdvanceClock_;
  if (still + 1e-9 < SOAK_STALL_SECONDS) return;
  char detail[160];
  std::snprintf(detail, sizeof detail,
                "game time stood at %.3f s for %.0f s of the simulator's clock (time scale %g)",
                now, still, static_cast<double>(engine::Time::timeScale()));
  failures_.push_back({"game time advances", now, "the game clock", detail});
}

nlohmann::ordered_json Soak::report() const {
  nlohmann::ordered_json out;
  out["seed"] = seed_;
  out["checks"] = checks_;
  out["inputs"] = {{"joystick", holds_}, {"chase", chases_},          {"release", releases_},
                   {"click", clicks_},   {"touch_down", touchDowns_}, {"no_target", noTarget_}};
  out["held"] = failures_.empty();
  if (failures_.empty()) {
    out["failure"] = nullptr;
  } else {
    const SoakFailure& f = failures_.front();
    out["failure"] = {{"invariant", f.invariant},
                      {"time", f.gameTime},
                      {"object", f.object},
                      {"detail", f.detail}};
  }
  return out;
}
