#pragma once
// A component that writes down every hook and message it gets, for the engine's tests.
#include <string>
#include <vector>

#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"

class Probe : public engine::Component {
  ENGINE_COMPONENT(Probe)
 public:
  static inline std::vector<std::string> events;

  std::string label;
  int ticks = 0;
  float lastDamage = 0;
  engine::Ref<engine::GameObject> other;

  void onCreate() override { note("create"); }
  void onStart() override { note("start"); }
  void onUpdate() override { note("update"); }
  void onEnable() override { note("enable"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
  void onTriggerEnter(engine::Collider& c) override { note("enter " + c.gameObject().name); }
  void onTriggerLeave(engine::Collider& c) override { note("leave " + c.gameObject().name); }

  void 受伤(float damage) {
    lastDamage = damage;
    note("受伤");
  }
  void tick() {
    ++ticks;
    note("tick");
  }

 private:
  void note(const std::string& what) { events.push_back(what + ":" + label); }
};

/// Holds only the events that start with the prefix.
std::vector<std::string> eventsWith(const std::string& prefix);
