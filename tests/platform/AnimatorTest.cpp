// The animator: clip events at their points once per pass, delivered to the animator's own
// object; non-looping states hold; receivers may switch the state mid-step; bad names and
// bad data are logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/Time.h"
#include "tests/support/TestWorld.h"

using engine::Animator;
using engine::GameObject;

namespace {
/// Writes down the clip events it hears, with the game time; may switch its animator on one.
class ClipListener : public engine::Component {
  ENGINE_COMPONENT(ClipListener)
 public:
  static inline std::vector<std::string> heard;
  static inline std::vector<double> times;
  std::string label;
  std::string switchOn, switchTo;

  void start() { hear("start"); }
  void mid() { hear("mid"); }
  void hit() { hear("攻击触发"); }
  void effect() { hear("创建攻击特效"); }
  void dead() { hear("死亡处理"); }

 private:
  void hear(const std::string& name) {
    heard.push_back(name + ":" + label);
    times.push_back(engine::Time::time());
    if (name == switchOn) getComponent<Animator>()->crossFade(switchTo);
  }
};
}  // namespace

ENGINE_REGISTER(ClipListener, engine::Component) {
  ENGINE_FIELDS(t, label, switchOn, switchTo);
  t.receiver("start", &ClipListener::start);
  t.receiver("mid", &ClipListener::mid);
  t.receiver("攻击触发", &ClipListener::hit);
  t.receiver("创建攻击特效", &ClipListener::effect);
  t.receiver("死亡处理", &ClipListener::dead);
}

namespace {
const char* const STATES = R"([
  {"name":"待机", "length":1.0, "loop":true, "motion":"idle",
   "events":[{"name":"mid","time":0.5},{"name":"start","time":0}]},
  {"name":"攻击", "length":0.8, "loop":false, "motion":"swing",
   "events":[{"name":"攻击触发","time":0.5},{"name":"创建攻击特效","time":0.5}]},
  {"name":"死亡", "length":1.0, "loop":false, "motion":"fall",
   "events":[{"name":"死亡处理","time":1.0}]}])";

class Animators : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    ClipListener::heard.clear();
    ClipListener::times.clear();
  }
  /// A unit whose model child carries the animator and a listener; the root listens too.
  Animator* spawn(const std::string& modelListener = R"({"type":"ClipListener","label":"model"})") {
    writeAsset("Prefab/兵.json", std::string(R"({"name":"兵",
      "components":[{"type":"ClipListener","label":"root"}],
      "children":[{"name":"模型","components":[
        {"type":"Animator","defaultState":"待机","states":)") +
                                     STATES + "}," + modelListener + "]}]}");
    GameObject* unit = engine::SceneLoader::instantiate("Prefab/兵");
    if (!unit) return nullptr;
    return unit->find("模型")->getComponent<Animator>();
  }
};
}  // namespace

TEST_F(Animators, LoopingEventsFireAtTheirPointsOncePerPassOnTheOwnObjectOnly) {
  Animator* a = spawn();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->currentState(), "待机");
  stepFrames(23, 0.125);  // three passes of the one-second loop, short of the fourth
  EXPECT_EQ(ClipListener::heard,
            (std::vector<std::string>{"start:model", "mid:model", "start:model", "mid:model",
                                      "start:model", "mid:model"}));
  EXPECT_EQ(ClipListener::times, (std::vector<double>{0.125, 0.5, 1.0, 1.5, 2.0, 2.5}));

  // One long step crossing several passes still fires every point, in order.
  ClipListener::heard.clear();
  a->crossFade("待机");
  stepFrames(1, 2.25);
  EXPECT_EQ(ClipListener::heard,
            (std::vector<std::string>{"start:model", "mid:model", "start:model", "mid:model",
                                      "start:model"}));
}

TEST_F(Animators, ALoopFarShorterThanTheFrameNeitherFloodsNorOverflows) {
  // A length this small from data once made the pass numbers overflow their integer and
  // the loop over passes run for ever.
  writeAsset("Prefab/快.json", R"({"name":"快","components":[
    {"type":"Animator","defaultState":"抖","states":[
      {"name":"抖","length":1e-30,"loop":true,"motion":"idle",
       "events":[{"name":"mid","time":0}]}]},
    {"type":"ClipListener","label":"快"}]})");
  ASSERT_NE(engine::SceneLoader::instantiate("Prefab/快"), nullptr);
  stepFrames(2, 1.0);
  EXPECT_LE(ClipListener::heard.size(), 2u * 64u);
}

TEST_F(Animators, NonLoopingStateHoldsItsLastPoseAndFiresItsEndEventOnce) {
  Animator* a = spawn();
  ASSERT_NE(a, nullptr);
  a->crossFade("死亡");
  stepFrames(30, 0.125);
  EXPECT_EQ(ClipListener::heard, (std::vector<std::string>{"死亡处理:model"}));
  EXPECT_EQ(a->stateTime(), 1.0f);
  EXPECT_FLOAT_EQ(a->poseRotation().z, 90.0f);  // lying on its side, and staying there
  // play() leaves a current state alone; crossFade restarts it.
  a->play("死亡");
  EXPECT_EQ(a->stateTime(), 1.0f);
  a->crossFade("死亡");
  EXPECT_EQ(a->stateTime(), 0.0f);
}

TEST_F(Animators, ReceiverSwitchingTheStateStopsTheOldStatesEvents) {
  Animator* a =
      spawn(R"({"type":"ClipListener","label":"model","switchOn":"攻击触发","switchTo":"待机"})");
  ASSERT_NE(a, nullptr);
  a->crossFade("攻击");
  ClipListener::heard.clear();
  stepFrames(5, 0.125);
  // The effect event shares the hit's time but belongs to the state left behind; the new
  // state's own start event comes with its first step.
  EXPECT_EQ(ClipListener::heard, (std::vector<std::string>{"攻击触发:model", "start:model"}));
  EXPECT_EQ(a->currentState(), "待机");
  EXPECT_EQ(a->stateTime(), 0.125f);

  // A receiver restarting the very state it hears from is safe too.
  ClipListener::heard.clear();
  a->gameObject().getComponent<ClipListener>()->switchTo = "攻击";
  a->crossFade("攻击");
  stepFrames(16, 0.125);
  EXPECT_EQ(ClipListener::heard.size(), 4u);  // a hit every 0.5 s, each restarting the swing
}

TEST_F(Animators, UnknownStatesAndBadStateDataAreLogged) {
  Animator* a = spawn();
  ASSERT_NE(a, nullptr);
  stepFrames(3, 0.125);
  a->crossFade("飞行");
  EXPECT_TRUE(logged("兵/模型", engine::LogLevel::Error));
  EXPECT_TRUE(logged("飞行", engine::LogLevel::Error));
  EXPECT_EQ(a->currentState(), "待机");
  EXPECT_EQ(a->stateTime(), 0.375f);

  writeAsset("Prefab/坏.json", R"({"name":"坏","components":[{"type":"Animator",
    "defaultState":"跑","states":[{"name":"跑","length":-1,"motion":"fly","speed":2}]}]})");
  GameObject* bad = engine::SceneLoader::instantiate("Prefab/坏");
  ASSERT_NE(bad, nullptr);
  EXPECT_TRUE(logged("positive length", engine::LogLevel::Error));
  EXPECT_TRUE(logged("unknown motion fly", engine::LogLevel::Error));
  EXPECT_TRUE(logged("unknown animation state key speed", engine::LogLevel::Error));
  const engine::AnimState* s = bad->getComponent<Animator>()->findState("跑");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->length, 1.0f);
  EXPECT_EQ(s->motion, "idle");
}
