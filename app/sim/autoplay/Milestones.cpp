/*
 * Turns the difference between two looks at the game into events. watch() compares the new sight
 * with the values kept from the last one, hands each change to note(), then stores the new values
 * for the next call. note() stamps the time and appends to a single list, which count() and
 * happened() scan, so an event noted from outside watch() is found just the same.
 */
#include "app/sim/autoplay/Milestones.h"

#include <cmath>
#include <cstdio>

#include "core/GameGlobal.h"

namespace autoplay {

void Milestones::note(double clock, nlohmann::ordered_json event) {
  nlohmann::ordered_json line;
  line["t"] = std::round(clock * 10.0) / 10.0;
  for (auto& [k, v] : event.items()) line[k] = v;
  if (echo) {
    // The replace handler swaps invalid UTF-8 for a substitute character; the default handler
    // would throw on such a name.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    std::fprintf(stderr, "%s\n", text.c_str());
  }
  events_.push_back(std::move(line));
}

bool Milestones::happened(const std::string& name) const {
  return count(name) > 0;
}

int Milestones::count(const std::string& name) const {
  int n = 0;
  // Each noted object must carry an "event" key, because operator[] on a const JSON object does
  // not allow a missing one.
  for (const auto& e : events_) n += e["event"] == name ? 1 : 0;
  return n;
}

void Milestones::watch(const Sight& s, double clock) {
  if (s.scene != scene_) {
    // The last small stage's gate loads the next scene: the passage is the load.
    if (!openGate_.empty())
      note(clock, {{"event", "stage"}, {"gate", openGate_}, {"scene", s.scene}});
    // A new scene brings its own buildings, barracks and gates.
    scene_ = s.scene;
    levels_.clear();
    names_.clear();
    captured_.clear();
    stages_.clear();
    inBattle_ = false;
    // Seeds the maps with the state the scene starts in, so the loops below do not report it as
    // progress. The tutorial steps are left out of the reset and carry over between scenes.
    for (const SeenBuilding& b : s.buildings) {
      levels_[b.name] = b.level;
      names_[b.name] = b.general;
    }
    for (const SeenBarracks& b : s.barracks) {
      if (auto* o = b.object.get()) captured_[o->path()] = b.captured;
    }
    note(clock, {{"event", "scene"}, {"scene", s.scene}});
  }
  for (int i = 0; i < 6; ++i) {
    bool done = GameGlobal::新手引导步骤列表[static_cast<std::size_t>(i)];
    if (done && !steps_[static_cast<std::size_t>(i)])
      note(clock, {{"event", "tutorial"}, {"step", i}});
    steps_[static_cast<std::size_t>(i)] = done;
  }
  for (const SeenBuilding& b : s.buildings) {
    auto [it, fresh] = levels_.emplace(b.name, b.level);
    if (!fresh && b.level > it->second) {
      note(clock, {{"event", "level"}, {"building", b.name}, {"level", b.level}});
    }
    // A fall is stored without an event, so a later rise is measured from the lower level: 3, 1, 2
    // reports level 2.
    it->second = b.level;
    auto [n, newName] = names_.emplace(b.name, b.general);
    if (!newName && n->second != b.general && !b.general.empty()) {
      note(clock, {{"event", "general"}, {"building", b.name}, {"general", b.general}});
    }
    n->second = b.general;
  }
  if (s.inBattle && !inBattle_) {
    friendsAtStart_ = s.friends;
    note(clock, {{"event", "battle"}, {"soldiers", s.friends}, {"enemies", s.enemies.size()}});
  } else if (!s.inBattle && inBattle_) {
    // The battle flag has just dropped: no living enemy in sight means won, even if no friend is
    // left either.
    lastBattle_ = s.enemies.empty() ? "won" : "lost";
    note(clock, {{"event", s.enemies.empty() ? "battle_won" : "battle_lost"},
                 {"soldiers_left", s.friends},
                 {"soldiers_at_start", friendsAtStart_}});
  }
  inBattle_ = s.inBattle;
  for (const SeenBarracks& b : s.barracks) {
    auto* o = b.object.get();
    if (!o) continue;
    auto [it, fresh] = captured_.emplace(o->path(), b.captured);
    // On a fresh entry emplace has already stored the captured state, so only the flag reveals a
    // barracks first seen as taken.
    if (b.captured && (fresh || !it->second)) {
      note(clock, {{"event", "capture"}, {"barracks", o->name}});
    }
    it->second = b.captured;
  }
  for (const SeenGate& g : s.gates) {
    auto* o = g.object.get();
    if (!o) continue;
    auto [it, fresh] = stages_.emplace(o->path(), g.stage);
    if (!fresh && g.stage > it->second) {
      note(clock, {{"event", "stage"}, {"gate", o->name}, {"stage", g.stage}});
    }
    it->second = g.stage;
  }
  // Rebuilt at each look, because the scene change above names the gate that stood open one look
  // earlier.
  openGate_.clear();
  for (const SeenGate& g : s.gates) {
    if (g.open && g.object.get()) openGate_ = g.object->name;
  }
}

}  // namespace autoplay
