/*
 * Flies one shot from launch to blast. Shoot fixes the landing point and onStart the start point,
 * and onUpdate derives the arc from the two, placing the shot by elapsed time rather than by
 * adding up steps. Once the flight time is used up, 落地 deals the damage around the landing point,
 * not around where the shot was last placed, and destroys the shot.
 */
#include "siege/投石车炮弹.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "input/TimeObj.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/GameMath.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "units/士兵.h"

ENGINE_REGISTER(投石车炮弹, engine::Component) {
  ENGINE_FIELDS(t, targetPosition, accumulateTime, dir, volocityX, volocityY, totalTime, ipos,
                boomPartical);
}

namespace {
constexpr float 每秒旋转角度 = 270.0f;  // degrees per second about the shot's own x axis
constexpr float 爆炸高度 = 1.0f;
constexpr float 爆炸持续时间 = 2.0f;

std::string 文本(glm::vec3 v) {
  return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) + ")";
}
}  // namespace

void 投石车炮弹::Shoot() {
  targetPosition = GameGlobal::aimPosition;
}

void 投石车炮弹::onStart() {
  ipos = position();
  engine::Log::info("初始位置::::::" + 文本(ipos));
}

void 投石车炮弹::onUpdate() {
  if (已落地_) return;
  const float dt = engine::Time::deltaTime();
  engine::GameObject& o = gameObject();
  o.setLocalRotation(o.localRotation() *
                     engine::math::angleAxis(glm::radians(每秒旋转角度 * dt), glm::vec3(1, 0, 0)));
  if (targetPosition != glm::vec3(0.0f)) {
    glm::vec3 line = targetPosition - ipos;
    float length = glm::length(line);
    dir = length > 1e-6f ? line / length : glm::vec3(0.0f);
    volocityX = length / totalTime;
    // Height above the straight line is 半重力 * t * (totalTime - t), so this speed brings it back to
    // zero just at totalTime: for 3 s it is 14.7, with a peak of 11.025 at 1.5 s.
    volocityY = totalTime * 半重力;
  }
  accumulateTime += dt;
  if (accumulateTime < totalTime) {
    const float t = accumulateTime;
    glm::vec3 along = dir * volocityX * t;
    engine::Log::info("移动距离::::::" + 文本(along));
    o.setPosition(ipos + along + glm::vec3(0, 1, 0) * (volocityY * t - 半重力 * t * t));
    return;
  }
  落地();
}

void 投石车炮弹::落地() {
  已落地_ = true;
  const glm::vec2 at(targetPosition.x, targetPosition.z);
  // The hurt enemy may die and leave the list inside the message: walk a copy.
  const GameGlobal::节点列表 enemies = GameGlobal::敌人列表;
  for (const auto& ref : enemies) {
    engine::GameObject* enemy = ref.get();
    // The copy can still hold enemies that are gone or that died from an earlier hit in this loop.
    if (!enemy || !士兵::存活(enemy)) continue;
    glm::vec3 p = enemy->position();
    if (glm::length(glm::vec2(p.x, p.z) - at) > 命中半径) continue;
    engine::Log::info("投石车打中 " + enemy->name);
    enemy->sendMessageUpwards("受伤", static_cast<float>(GameGlobal::catapultDamage));
  }
  if (!boomPartical.empty()) {
    if (engine::GameObject* boom = engine::SceneLoader::instantiate(boomPartical.path)) {
      boom->setPosition({targetPosition.x, 爆炸高度, targetPosition.z});
      boom->addComponent<TimeObj>()->Begin(爆炸持续时间);
    }
  }
  if (GameInit* init = GameInit::Ptr.get()) init->隐藏追踪摄像头();
  // With the shot gone, the catapult's reference to it turns empty, which ends its camera follow
  // and leaves the view on the blast.
  engine::World::get().destroy(&gameObject());
}
