/*
 * Fires the tower on a timer that runs only while the building is up and the global attack flag is
 * set. A shot flies along a three-point tween path; its damage is captured at launch, so the hit
 * test on completion needs nothing from the tower and ignores a level change made during the
 * flight.
 */
#include "siege/投石车人工智能.h"

#include <vector>

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/等级控制.h"
#include "input/TimeObj.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/tween/Tween.h"
#include "units/士兵.h"

ENGINE_REGISTER(投石车人工智能, engine::Component) {
  ENGINE_FIELDS(t, _建筑, 投石车发射点, 炮弹, 攻击间隔, time);
}

namespace {
constexpr float 弧顶高度 = 12.0f;
constexpr float 弧顶前伸 = 15.0f;
constexpr int 路径精度 = 10;
constexpr float 残留时间 = 0.1f;
}  // namespace

void 投石车人工智能::onStart() {
  time = 攻击间隔;
}

void 投石车人工智能::onUpdate() {
  建筑* building = _建筑.get();
  if (!building || building->当前等级 == 0 || !GameGlobal::投石车攻击) return;
  time += engine::Time::deltaTime();
  if (攻击间隔 <= time) {
    攻击();
    // Zeroing drops the overshoot, and a missing target still costs the interval: with an interval
    // of 1 s and 0.3 s frames, shots come every 1.2 s.
    time = 0;
  }
}

float 投石车人工智能::伤害值() const {
  建筑* building = _建筑.get();
  // Levels index the list directly: three entries serve levels 0 to 2, and level 3 does no damage.
  if (!building || building->当前等级 < 0 ||
      static_cast<std::size_t>(building->当前等级) >= building->等级列表.size()) {
    return 0;
  }
  engine::GameObject* node = building->等级列表[static_cast<std::size_t>(building->当前等级)].get();
  等级控制* control = node ? node->getComponent<等级控制>() : nullptr;
  return control ? control->当前数值 : 0.0f;
}

void 投石车人工智能::攻击() {
  engine::GameObject* target = GameGlobal::投石车目标位置.get();
  if (!target) return;
  engine::GameObject* launch = 投石车发射点.get();
  const glm::vec3 from = launch ? launch->position() : position();
  engine::GameObject* projectile = engine::SceneLoader::instantiate(炮弹.path);
  if (!projectile) return;  // the asset store names the missing template
  projectile->setPosition(from);
  const float damage = 伤害值();
  // The target's position is read once, so the curve does not follow a moving enemy. From (0, 0,
  // 0) with forward (0, 0, 1), the middle point is (0, 12, 15).
  std::vector<glm::vec3> points{
      from, from + glm::vec3(0, 弧顶高度, 0) + gameObject().forward() * 弧顶前伸,
      target->position()};
  engine::Ref<engine::GameObject> curObj = projectile->ref();
  engine::Tween::path(*projectile, std::move(points), 飞行时间, 路径精度)
      .onComplete([curObj, damage] {
        engine::GameObject* p = curObj.get();
        if (!p) return;
        const GameGlobal::节点列表 enemies = GameGlobal::敌人列表;
        for (const auto& ref : enemies) {
          engine::GameObject* enemy = ref.get();
          if (!enemy || !士兵::存活(enemy)) continue;
          if (glm::length(enemy->position() - p->position()) > 命中半径) continue;
          engine::Log::info("投石车打中 " + enemy->name);
          enemy->sendMessageUpwards("受伤", damage);
        }
        p->addComponent<TimeObj>()->Begin(残留时间);
      });
}
