#include "siege/投石车.h"

#include <algorithm>
#include <memory>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/tween/Easing.h"
#include "siege/投石车炮弹.h"

ENGINE_REGISTER(投石车, engine::Component) {
  ENGINE_FIELDS(t, bulletPre, curAnimator, startRotation);
  t.receiver("Launch", &投石车::Launch);
}

namespace {
constexpr float 转向时间 = 1.0f;
constexpr float 相机转向时间 = 0.5f;
constexpr float 相机上升时间 = 0.8f;
constexpr float 相机俯视时间 = 2.0f;
constexpr float 回转延迟 = 1.0f;
constexpr float 回转时间 = 1.0f;
const glm::vec3 俯视角度{90.0f, 0.0f, 0.0f};

engine::GameObject* 相机对象(const engine::Ref<engine::Camera>& camera) {
  engine::Camera* c = camera.get();
  return c ? &c->gameObject() : nullptr;
}
}  // namespace

void 投石车::onStart() {
  if (!curAnimator) curAnimator = getComponent<engine::Animator>();
}

void 投石车::播放动画(const std::string& name, float time) {
  engine::Animator* a = curAnimator.get();
  if (!a) return;
  const engine::AnimState* state = a->findState(name);
  // The animator blends over a fraction of the new state's length.
  float fraction = state && state->length > 0 ? time / state->length : 0.0f;
  a->crossFade(name, fraction);
}

void 投石车::ReadyToLaunch() {
  GameInit* init = GameInit::Ptr.get();
  engine::GameObject* follow = init ? 相机对象(init->followCamera) : nullptr;
  if (init) {
    if (engine::GameObject* area = init->aimArea.get()) area->setActive(false);
    if (engine::GameObject* aim = 相机对象(init->aimCamera)) aim->setActive(false);
    // The last shot's landing asked for the follow camera to go off in 2 s; this throw
    // needs it on.
    init->cancelInvoke("隐藏炮弹摄像头");
  }
  if (follow) {
    // From its first frame the camera stands behind the catapult and looks at it; left where
    // the last throw put it, it showed a second of bare ground before its turn caught up.
    follow->setPosition(glm::vec3(gameObject().worldMatrix() * glm::vec4(跟随机位, 1.0f)));
    glm::vec3 toCatapult = position() - follow->position();
    if (glm::dot(toCatapult, toCatapult) > 1e-6f)
      follow->setRotation(glm::quatLookAtLH(glm::normalize(toCatapult), glm::vec3(0, 1, 0)));
    follow->setActive(true);
  }
  engine::Ref<engine::GameObject> self = gameObject().ref();
  engine::Ref<engine::GameObject> cam = follow ? follow->ref() : engine::Ref<engine::GameObject>();
  engine::Ref<投石车> me(this);
  // A throw still turning back gives way to the new aim.
  engine::Tween::killAll(gameObject());
  engine::Tween::lookAt(gameObject(), GameGlobal::aimPosition, 转向时间)
      .onStep([me, self, cam] {
        engine::GameObject* c = cam.get();
        engine::GameObject* s = self.get();
        if (!c || !s || !me) return;
        c->setPosition(glm::vec3(s->worldMatrix() * glm::vec4(跟随机位, 1.0f)));
        // Each step aims a fresh short turn at the catapult; the one before gives way.
        me->相机转向_.kill();
        me->相机转向_ = engine::Tween::lookAt(*c, s->position(), 相机转向时间);
      })
      .onComplete([me] {
        if (me) me->播放动画("Attack", 0.0f);
      });
}

void 投石车::Launch() {
  engine::GameObject* shotObject = engine::SceneLoader::instantiate(bulletPre.path, &gameObject());
  投石车炮弹* shot = shotObject ? shotObject->getComponent<投石车炮弹>() : nullptr;
  if (!shot) {
    engine::Log::error(gameObject().path() + ": 投石车的炮弹模板 " + bulletPre.path +
                       " 做不出投石车炮弹, 不发射");
    if (shotObject) engine::World::get().destroy(shotObject);
    return;
  }
  shotObject->setLocalPosition(发射点);
  GameInit* init = GameInit::Ptr.get();
  if (engine::GameObject* cam = init ? 相机对象(init->followCamera) : nullptr) {
    // The camera climbs over the shot and keeps re-aiming at the point above it from
    // wherever it is now, so it arrives over the shot however far the shot has gone.
    auto elapsed = std::make_shared<float>(0.0f);
    engine::Ref<engine::GameObject> camRef = cam->ref();
    engine::Ref<engine::GameObject> shotRef = shotObject->ref();
    engine::Ref<投石车> me(this);
    相机转向_.kill();
    m_tweener.kill();
    m_tweener = engine::Tween::delay(*cam, 相机上升时间).onStep([=] {
      engine::GameObject* c = camRef.get();
      if (!c || !me) return;
      *elapsed += engine::Time::deltaTime();
      if (engine::GameObject* s = shotRef.get())
        me->俯视目标_ = s->position() + glm::vec3(0, 俯视高度, 0);
      float f = engine::applyEase(engine::Ease::OutQuad, std::min(1.0f, *elapsed / 相机上升时间));
      c->setPosition(c->position() + (me->俯视目标_ - c->position()) * f);
      me->相机俯视_.kill();
      me->相机俯视_ = engine::Tween::localRotateTo(*c, 俯视角度, 相机俯视时间);
    });
    俯视目标_ = shotObject->position() + glm::vec3(0, 俯视高度, 0);
  }
  shot->Shoot();
  engine::Tween::localRotateTo(gameObject(), startRotation, 回转时间).setDelay(回转延迟);
}
