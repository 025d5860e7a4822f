// The invariants the soak checks every second. Each names itself in the failure, with the
// object it found broken and the values, so a report reads without a debugger.
#include <cmath>
#include <set>
#include <sstream>
#include <type_traits>

#include "app/sim/Soak.h"
#include "core/GameGlobal.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "units/Hero.h"
#include "units/士兵.h"
#include "units/备战区.h"
#include "units/敌方人工智能.h"
#include "units/统计敌人数量.h"

namespace {
// These texts become SoakFailure::invariant, so they appear as they stand in the soak's message
// and in its report.
constexpr const char* COUNTS = "no negative or over-cap counts";
constexpr const char* HEALTH = "health within 0 and the maximum";
constexpr const char* FINITE = "finite positions";
constexpr const char* UNIQUE = "lists without duplicates";
constexpr const char* NO_ERROR = "no log line of level error";

// Collects failures instead of stopping at the first, so one pass can report several broken
// objects. It writes straight into the caller's vector, which must outlive it.
class Checker {
 public:
  explicit Checker(std::vector<SoakFailure>& out) : out_(out) {}

  void fail(const char* invariant, const std::string& object, const std::string& detail) {
    out_.push_back({invariant, engine::Time::time(), object, detail});
  }

  /// A count from 0 to cap (no cap: -1).
  void count(const std::string& object, const char* name, long value, long cap = -1) {
    // Both ends are allowed: with a cap of 5, a value of 5 passes and 6 is reported as "= 6 (cap
    // 5)". A cap of 0 is a real cap that admits only 0, and a negative value fails even without a
    // cap.
    if (value >= 0 && (cap < 0 || value <= cap)) return;
    std::ostringstream d;
    d << name << " = " << value;
    if (cap >= 0) d << " (cap " << cap << ")";
    fail(COUNTS, object, d.str());
  }

  void health(const std::string& object, const char* name, float value, float max) {
    // The finite tests are needed besides the range: an infinite value under an infinite maximum
    // would pass both comparisons. Zero of zero passes.
    if (std::isfinite(value) && std::isfinite(max) && value >= 0 && value <= max) return;
    std::ostringstream d;
    d << name << " = " << value << " (maximum " << max << ")";
    fail(HEALTH, object, d.str());
  }

  /// Live entries only: the lists may hold missing handles, which every reader skips.
  template <class T>
  void unique(const std::string& list, const std::vector<engine::Ref<T>>& entries) {
    std::set<const T*> seen;
    for (const auto& e : entries) {
      const T* p = e.get();
      // The insert reports whether the pointer was new, so an object listed three times gives two
      // failures.
      if (p && !seen.insert(p).second) fail(UNIQUE, list, "holds " + name(*p) + " twice");
    }
  }

  /// Stops at the first broken object of a branch: its children inherit the fault.
  void finite(const engine::GameObject& o) {
    // Here length() is glm's number of components, not the vector's magnitude, so the same lambda
    // serves positions, scales and the rotation.
    auto ok = [](const auto& v) {
      for (int i = 0; i < v.length(); ++i) {
        if (!std::isfinite(v[i])) return false;
      }
      return true;
    };
    glm::vec3 world = o.position();
    if (!ok(o.localPosition()) || !ok(o.localScale()) || !ok(o.localRotation()) || !ok(world)) {
      // The rotation is tested but not printed: when every number in the message is finite, the
      // rotation is what broke.
      std::ostringstream d;
      d << "local position (" << o.localPosition().x << ", " << o.localPosition().y << ", "
        << o.localPosition().z << "), world (" << world.x << ", " << world.y << ", " << world.z
        << "), scale (" << o.localScale().x << ", " << o.localScale().y << ", " << o.localScale().z
        << ")";
      fail(FINITE, o.path(), d.str());
      return;
    }
    for (const engine::GameObject* child : o.children()) {
      if (child) finite(*child);
    }
  }

 private:
  template <class T>
  static std::string name(const T& entry) {
    // The branch is chosen at compile time, so T needs only the accessor its own branch calls.
    if constexpr (std::is_base_of_v<engine::Component, T>) {
      return entry.gameObject().path();
    } else {
      return entry.path();
    }
  }

  std::vector<SoakFailure>& out_;
};

void checkUnits(Checker& c) {
  const 士兵* hero = nullptr;
  // Stays null when there is no hero or it lacks this component; then no unit matches below and
  // the caps on carried gold and food are not applied.
  if (const Hero* h = Hero::Ptr.get()) hero = h->getComponent<士兵>();
  for (const 士兵* s : engine::World::get().findObjectsOfType<士兵>(true)) {
    std::string at = s->gameObject().path();
    bool isHero = s == hero;
    c.count(at, "金币", s->金币, isHero ? GameGlobal::金币最大值 : -1);
    c.count(at, "食物", s->食物, isHero ? GameGlobal::食物最大值 : -1);
    c.count(at, "死亡掉落金币", s->死亡掉落金币);
    c.count(at, "死亡掉落食物", s->死亡掉落食物);
    // A unit in a small stage not yet shown has not been created: no maximum is taken yet.
    if (s->started()) c.health(at, "生命值", s->生命值, s->最大生命值);
    // Not held back by started(), so the horse's values must be in range even on a unit that has
    // not started.
    c.health(at, "horseHealth", s->horseHealth, s->horseMaxHealth);
  }
  for (const 统计敌人数量* camp : engine::World::get().findObjectsOfType<统计敌人数量>(true)) {
    std::string at = camp->gameObject().path();
    c.count(at, "敌人数量", camp->敌人数量(), camp->最大敌人数量);
    c.unique(at + " liveSoldiers", camp->liveSoldiers);
    c.unique(at + " allSoldiers", camp->allSoldiers);
  }
  for (const 备战区* area : engine::World::get().findObjectsOfType<备战区>(true)) {
    std::string at = area->gameObject().path();
    // The index may equal the list's size, one past the last point: with 4 points, 0 to 4 pass and
    // 5 fails. The two checks below follow the same rule.
    c.count(at, "步兵备战点索引", area->步兵备战点索引,
            static_cast<long>(area->步兵备战点列表.size()));
    c.count(at, "神庙备战点索引", area->神庙备战点索引,
            static_cast<long>(area->神庙备战点列表.size()));
    c.count(at, "骑兵备战点索引", area->骑兵备战点索引,
            static_cast<long>(area->骑兵备战点列表.size()));
  }
}

void checkGlobals(Checker& c) {
  const std::string at = "GameGlobal";
  c.count(at, "主城等级", GameGlobal::主城等级);
  c.count(at, "武器库等级", GameGlobal::武器库等级);
  c.count(at, "马厩等级", GameGlobal::马厩等级);
  c.count(at, "地块开启总数", GameGlobal::地块开启总数);
  c.count(at, "catapultDamage", GameGlobal::catapultDamage);
  // Checking the caps themselves matters, because count() reads a negative cap as no cap: a
  // maximum of -5 would silently lift the hero's limit in checkUnits.
  c.count(at, "金币最大值", GameGlobal::金币最大值);
  c.count(at, "食物最大值", GameGlobal::食物最大值);
  c.count("PlayerData", "坐骑视频观看次数", GameGlobal::当前角色.坐骑视频观看次数);
  c.unique("GameGlobal::敌人列表", GameGlobal::敌人列表);
  c.unique("GameGlobal::友方列表", GameGlobal::友方列表);
}

void checkLog(Checker& c, std::uint64_t seen) {
  // A repeat of an earlier error counts itself on that line, which then carries the write.
  for (const engine::LogLine& line : engine::Log::lines()) {
    // Strictly greater, since the write equal to seen was already there at the last check. With
    // seen at 120, an error last written at 118 is skipped, but if it repeats as write 125 it is
    // reported. The soak starts from 0, so errors logged before its first check count too.
    if (line.level == engine::LogLevel::Error && line.write > seen) {
      std::ostringstream d;
      d << "at " << line.lastTime << " s: " << line.text;
      if (line.repeats > 1) d << " (written " << line.repeats << " times)";
      c.fail(NO_ERROR, "the log", d.str());
    }
  }
}
}  // namespace

// The order of the checks decides what the report shows, since Soak::report() gives only the first
// failure: a unit out of range comes before a bad position, and both before a log error. The
// others still go to standard error.
void checkSoakInvariants(std::uint64_t writesSeen, std::vector<SoakFailure>& out) {
  Checker c(out);
  checkUnits(c);
  checkGlobals(c);
  for (const engine::GameObject* root : engine::World::get().roots()) {
    if (root) c.finite(*root);
  }
  checkLog(c, writesSeen);
}
