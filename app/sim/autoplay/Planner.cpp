// [SECTION] index: The screen in front of the player · Battle · Stage gates and enemy barracks ·
//   Stepping out of a zone to enter it again · The HUD's offers: a supply drop whenever one is
//   ready, a horse for the field · Pickups · To battle
#include "app/sim/autoplay/Planner.h"

#include <algorithm>
#include <cmath>

namespace autoplay {
namespace {
constexpr float PICKUP_RANGE = 9.0f;       ///< pickups this near are worth the detour
constexpr float STEP_OUT = 4.0f;           ///< how far to step out of a zone before re-entry
constexpr double STEP_OUT_PATIENCE = 1.5;  ///< seconds without headway before another side
constexpr double AVOID_SECONDS = 15.0;     ///< an unreachable point is left alone this long
constexpr float INSIDE = 0.3f;             ///< how close to a spot's centre to stand
constexpr double MOUNT_GAP = 45.0;         ///< seconds between two presses on the mount offer

// Kinds in the order a base is raised, each level before the next level of any.
constexpr 建筑类型 ORDER[] = {
    建筑类型::主城, 建筑类型::步兵兵营, 建筑类型::骑兵兵营, 建筑类型::神庙,     建筑类型::武器库,
    建筑类型::马厩, 建筑类型::仓库,     建筑类型::商队,     建筑类型::奇迹雕像, 建筑类型::投石车};

float flatDistance(glm::vec3 a, glm::vec3 b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

Intent walk(glm::vec3 at, float within, std::string why) {
  Intent i;
  i.kind = Intent::Kind::Walk;
  i.at = at;
  i.within = within;
  i.why = std::move(why);
  return i;
}

Intent press(Intent::Kind kind, std::string path, std::string why) {
  Intent i;
  i.kind = kind;
  i.path = std::move(path);
  i.why = std::move(why);
  return i;
}

Intent wait(std::string why) {
  Intent i;
  i.why = std::move(why);
  return i;
}

}  // namespace

int buildRank(建筑类型 kind, int level) {
  const auto* it = std::find(std::begin(ORDER), std::end(ORDER), kind);
  return level * 20 + static_cast<int>(it - std::begin(ORDER));
}

void Planner::beginStepOut(glm::vec3 from, glm::vec3 hero, double clock) {
  stepOut_ = true;
  stepOutOf_ = from;
  // Out on the side the hero stands, or straight back when he stands at its middle.
  glm::vec3 d = hero - from;
  d.y = 0;
  stepOutDir_ = glm::length(d) < 0.3f ? glm::vec3(0, 0, -1) : glm::normalize(d);
  stepOutBest_ = glm::length(d);
  stepOutCheck_ = clock + STEP_OUT_PATIENCE;
}

Intent Planner::stepOutWalk(const Sight& s, double clock, std::string why) {
  // Scenery may stand on the way out: a side that takes him no farther for a while is given
  // up for the next one round.
  float d = flatDistance(s.hero, stepOutOf_);
  if (d > stepOutBest_ + 0.1f) {
    stepOutBest_ = d;
    stepOutCheck_ = clock + STEP_OUT_PATIENCE;
  } else if (clock > stepOutCheck_) {
    stepOutDir_ = glm::vec3(-stepOutDir_.z, 0, stepOutDir_.x);
    stepOutCheck_ = clock + STEP_OUT_PATIENCE;
  }
  return walk(stepOutOf_ + stepOutDir_ * STEP_OUT, 0.5f, std::move(why));
}

void Planner::unreachable(glm::vec3 at, double clock) {
  avoid_.push_back({at, clock + AVOID_SECONDS});
}

bool Planner::avoided(glm::vec3 at, double clock) const {
  return std::any_of(avoid_.begin(), avoid_.end(), [&](const Avoid& a) {
    return a.until > clock && flatDistance(a.at, at) < 0.6f;
  });
}

int Planner::armyWanted(const Sight& s) const {
  int room = 0;
  for (const SeenStore& st : s.stores) room += st.maxSoldiers;
  int want = static_cast<int>(s.enemies.size()) + 2 * losses_;
  return std::min(room, want);
}

bool Planner::ready(const Sight& s) const {
  if (s.friends < 1 || s.friends < armyWanted(s)) return false;
  // An army smaller than the camp it faces waits while the base can still grow it: a
  // player does not throw a full barracks at a camp that outnumbers it twice over.
  int room = 0;
  for (const SeenStore& st : s.stores) room += st.maxSoldiers;
  int want = static_cast<int>(s.enemies.size()) + 2 * losses_;
  return room >= want || s.spots.empty();
}

Intent Planner::next(const Sight& s, double clock) {
  avoid_.erase(std::remove_if(avoid_.begin(), avoid_.end(),
                              [&](const Avoid& a) { return a.until <= clock; }),
               avoid_.end());
  if (!s.heroShown) return wait("the hero is away");

  // [SECTION] The screen in front of the player
  if (s.recruitOffer && !recruitTried_) {
    recruitTried_ = true;
    return press(Intent::Kind::Click, RECRUIT_BUTTON, "recruit the general on offer");
  }
  if (s.choosingGeneral) {
    if (s.choosable.empty()) return wait("no general to choose");
    recruitTried_ = false;
    beginStepOut(s.hero, s.hero, clock);
    return press(Intent::Kind::Click, "UI_Game/" + s.choosable.front() + "/选择按钮",
                 "choose " + s.choosable.front());
  }
  if (!s.claim.empty()) return press(Intent::Kind::Click, s.claim, "claim the supply crate");
  if (!s.closable.empty()) {
    recruitTried_ = false;
    return press(Intent::Kind::Click, s.closable.front(), "close the pop-up");
  }
  if (!s.heroAlive) return wait("the hero is down");
  if (s.aiming) {
    // The armed catapult holds the joystick until it is aimed: at the enemies' middle, or
    // anywhere on its area when none is left.
    glm::vec3 aim = s.aimArea;
    if (!s.enemies.empty()) {
      aim = glm::vec3(0.0f);
      for (glm::vec3 e : s.enemies) aim += e;
      aim /= static_cast<float>(s.enemies.size());
    }
    Intent i;
    i.kind = Intent::Kind::Tap;
    i.at = aim;
    i.why = "aim the catapult";
    return i;
  }

  // [SECTION] Battle
  // A battle with no enemy left in sight runs on until the game ends it; the base does not
  // wait for that.
  if (s.inBattle && !s.enemies.empty()) {
    auto nearest = std::min_element(s.enemies.begin(), s.enemies.end(), [&](auto& a, auto& b) {
      return flatDistance(a, s.hero) < flatDistance(b, s.hero);
    });
    // An army the camp's size finishes it alone; the hero in its midst would be walled in
    // by his own soldiers when they settle after the last blow.
    if (s.friends >= static_cast<int>(s.enemies.size())) return wait("let the army fight");
    float reach = std::max(0.8f, s.reach * 0.8f);
    if (flatDistance(*nearest, s.hero) > reach) return walk(*nearest, reach * 0.8f, "close in");
    return wait("fight");
  }
  if (s.battleButton && ready(s) && !s.enemies.empty()) {
    stepOut_ = false;
    return press(Intent::Kind::TouchDown, BATTLE_BUTTON, "start the battle");
  }

  // [SECTION] Stage gates and enemy barracks
  for (const SeenGate& g : s.gates) {
    if (!g.open) continue;
    glm::vec3 d = s.hero - g.at;
    bool inside = std::abs(d.x) < g.half.x && std::abs(d.z) < g.half.z;
    if (inside && !stepOut_) {
      // The gate reacts to an entry only: one that opened around the hero needs another.
      beginStepOut(g.at, s.hero, clock);
    }
    if (!stepOut_) return walk(g.at, INSIDE, "pass the stage gate");
  }
  if (s.enemies.empty()) {
    for (const SeenBarracks& b : s.barracks) {
      if (b.open && !b.captured) return walk(b.at, INSIDE, "capture the enemy barracks");
    }
  }

  // [SECTION] Stepping out of a zone to enter it again
  if (stepOut_) {
    if (flatDistance(s.hero, stepOutOf_) < STEP_OUT - 0.5f) {
      return stepOutWalk(s, clock, "step out to enter again");
    }
    stepOut_ = false;
  }

  // [SECTION] The HUD's offers: a supply drop whenever one is ready, a horse for the field
  if (s.airdropOffer && s.crates.empty()) {
    return press(Intent::Kind::Click, AIRDROP_BUTTON, "call in the airdrop");
  }
  if (s.mountOffer && !s.inBase && clock >= nextMount_) {
    nextMount_ = clock + MOUNT_GAP;
    return press(Intent::Kind::Click, MOUNT_BUTTON, "mount up");
  }

  // [SECTION] Pickups
  for (glm::vec3 crate : s.crates) {
    if (avoided(crate, clock)) continue;
    // Standing on it with no pop-up: the claim was refused; the crate opens on a new entry.
    if (flatDistance(crate, s.hero) < 0.8f) {
      avoid_.push_back({crate, clock + AVOID_SECONDS});
      continue;
    }
    return walk(crate, 0.5f, "open the supply crate");
  }
  const SeenPickup* best = nullptr;
  for (const SeenPickup& p : s.pickups) {
    if (p.gold ? s.gold >= s.goldCap : s.food >= s.foodCap) continue;
    float d = flatDistance(p.at, s.hero);
    if (d > PICKUP_RANGE || avoided(p.at, clock)) continue;
    if (!best || d < flatDistance(best->at, s.hero)) best = &p;
  }
  if (best) return walk(best->at, 1.0f, "pick up");

  // [SECTION] To battle
  if (ready(s) && !s.enemies.empty() && !s.battleLines.empty()) {
    glm::vec3 line = s.battleLines.front();
    if (flatDistance(line, s.hero) < 1.0f && !s.battleButton) {
      // Entered before the army stood: the button shows on a new entry only.
      beginStepOut(line, s.hero, clock);
      return stepOutWalk(s, clock, "step out of the battle line");
    }
    return walk(line, INSIDE, "lead the army to the battle line");
  }

  Intent out;
  if (economy(s, clock, out)) return out;
  Intent idle = wait("nothing to do");
  idle.idle = true;
  return idle;
}

bool Planner::economy(const Sight& s, double clock, Intent& out) {
  std::vector<const SeenSpot*> spots;
  for (const SeenSpot& sp : s.spots) {
    if (!avoided(sp.at, clock)) spots.push_back(&sp);
  }
  std::stable_sort(spots.begin(), spots.end(), [](const SeenSpot* a, const SeenSpot* b) {
    return buildRank(a->kind, a->level) < buildRank(b->kind, b->level);
  });
  const SeenSpot* goldSpot = nullptr;
  const SeenSpot* foodSpot = nullptr;
  int goldWanted = 0;
  for (const SeenSpot* sp : spots) {
    if (sp->gold) {
      if (!goldSpot) goldSpot = sp;
      goldWanted += sp->left;
    } else if (!foodSpot) {
      foodSpot = sp;
    }
  }
  const SeenStore* store = nullptr;
  int foodWanted = 0;
  for (const SeenStore& st : s.stores) {
    if (st.wants() <= 0 || avoided(st.at, clock)) continue;
    foodWanted += st.wants();
    if (!store || st.wants() > store->wants()) store = &st;
  }
  if (foodSpot) foodWanted += foodSpot->left;
  bool goldSource =
      std::any_of(s.sources.begin(), s.sources.end(), [](const SeenSource& r) { return r.gold; });
  bool foodSource =
      std::any_of(s.sources.begin(), s.sources.end(), [](const SeenSource& r) { return !r.gold; });

  // Deliver once the load is what was set out for, or nothing more can be had.
  bool goldDone =
      gathering_ != Gather::Gold || s.gold >= target_ || s.gold >= s.goldCap || !goldSource;
  bool foodDone =
      gathering_ != Gather::Food || s.food >= target_ || s.food >= s.foodCap || !foodSource;
  if (s.gold > 0 && goldSpot && goldDone) {
    gathering_ = Gather::None;
    out = walk(goldSpot->at, INSIDE, "pay gold into " + goldSpot->building);
    return true;
  }
  if (s.food > 0 && foodDone && (foodSpot || store)) {
    gathering_ = Gather::None;
    if (foodSpot) {
      out = walk(foodSpot->at, INSIDE, "pay food into " + foodSpot->building);
    } else {
      out = walk(store->at, INSIDE, "feed " + store->building);
    }
    return true;
  }

  // The tutorial's arrow on a resource comes first: it leads a new player's first steps.
  for (const SeenSource& r : s.sources) {
    if (r.tutorial && s.arrowTarget.get() == r.object.get() && !avoided(r.at, clock)) {
      out = walk(r.at, INSIDE, "follow the tutorial arrow");
      return true;
    }
  }
  if (gathering_ == Gather::None) {
    bool needGold = goldSpot != nullptr && s.gold < s.goldCap;
    bool needFood = foodWanted > s.food && s.food < s.foodCap;
    // Soldiers before the later buildings, once the base can make them.
    bool army = needFood && s.friends < armyWanted(s) &&
                (!goldSpot || buildRank(goldSpot->kind, goldSpot->level) > 1);
    if (army || (needFood && !needGold)) {
      gathering_ = Gather::Food;
      target_ = std::min(s.foodCap, foodWanted);
    } else if (needGold) {
      gathering_ = Gather::Gold;
      target_ = std::min(s.goldCap, goldWanted);
    }
  }
  if (gathering_ == Gather::None) return false;
  bool gold = gathering_ == Gather::Gold;
  if (harvest(s, clock, gold, out)) return true;
  gathering_ = Gather::None;
  return false;
}

bool Planner::harvest(const Sight& s, double clock, bool gold, Intent& out) {
  const SeenSource* best = nullptr;
  for (const SeenSource& r : s.sources) {
    if (r.gold != gold || avoided(r.at, clock)) continue;
    if (!best || flatDistance(r.at, s.hero) < flatDistance(best->at, s.hero)) best = &r;
  }
  if (!best) return false;
  out = walk(best->at, INSIDE, gold ? "harvest gold" : "harvest food");
  return true;
}

}  // namespace autoplay
