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
#include "siege/投石取景.h"
#include "siege/投石车炮弹.h"

ENGINE_REGISTER(投石车, engine::Component) {
  ENGINE_FIELDS(t, bulletPre, curAnimator, startRotation);
  t.receiver("Launch", &投石车::Launch);
}

namespace {
constexpr float 转向时间 = 1.0f;
constexpr float 回转延迟 = 1.0f;
constexpr float 回转时间 = 1.0f;
/// Longer than any turn, attack and flight; the follow ends when the shot lands.
constexpr float 跟拍上限 = 30.0f;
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
  engine::Camera* follow = init ? init->followCamera.get() : nullptr;
  if (init) {
    if (engine::GameObject* area = init->aimArea.get()) area->setActive(false);
    if (engine::Camera* aim = init->aimCamera.get()) aim->gameObject().setActive(false);
    // The last shot's landing asked for the follow camera to go off in 2 s; this throw
    // needs it on.
    init->cancelInvoke("隐藏炮弹摄像头");
  }
  目标_ = GameGlobal::aimPosition;
  炮弹_ = {};
  已发射_ = false;
  m_tweener.kill();
  if (follow) {
    // Framed from its first frame: a camera left where the last throw put it, or one that
    // looked straight down on the stone, showed bare ground for a second.
    跟拍(*follow);
    follow->gameObject().setActive(true);
    engine::Ref<engine::Camera> cam(follow);
    engine::Ref<投石车> me(this);
    m_tweener = engine::Tween::delay(follow->gameObject(), 跟拍上限).onStep([me, cam] {
      engine::Camera* c = cam.get();
      if (!me || !c) return;
      if (me->已发射_ && !me->炮弹_) {
        // Landed: the camera holds on the blast until it is switched off.
        me->m_tweener.kill();
        return;
      }
      me->跟拍(*c);
    });
  }
  engine::Ref<投石车> me(this);
  // A throw still turning back gives way to the new aim.
  engine::Tween::killAll(gameObject());
  engine::Tween::lookAt(gameObject(), 目标_, 转向时间).onComplete([me] {
    if (me) me->播放动画("Attack", 0.0f);
  });
}

void 投石车::跟拍(engine::Camera& camera) {
  engine::GameObject* shot = 炮弹_.get();
  const glm::vec3 stone =
      shot ? shot->position() : glm::vec3(gameObject().worldMatrix() * glm::vec4(发射点, 1.0f));
  const 投石取景::机位 pose =
      投石取景::取景(position(), stone, 目标_, 投石车炮弹::命中半径, camera.fieldOfView);
  camera.gameObject().setPosition(pose.position);
  camera.gameObject().setRotation(pose.rotation);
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
  炮弹_ = shotObject->ref();
  已发射_ = true;
  shot->Shoot();
  engine::Tween::localRotateTo(gameObject(), startRotation, 回转时间).setDelay(回转延迟);
}
