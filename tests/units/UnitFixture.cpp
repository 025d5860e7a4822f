/*
 * Writes the small unit templates the unit tests build from, and gives the helpers that spawn and
 * wire copies of them. SetUp stores each template as an asset, and spawn later loads it by path,
 * so a test can spawn only once SetUp has run. The soldier, the enemy and the hero share one
 * animator description, and the unit's curAnimator names the model child that carries it, which is
 * how anim reads the state being played.
 */
#include "tests/units/UnitFixture.h"

#include "core/GameGlobal.h"
#include "platform/assets/SceneLoader.h"
#include "platform/input/Joystick.h"
#include "units/Hero.h"
#include "units/统计敌人数量.h"

namespace {
// Every state a unit may be asked for; each attack hits a quarter second in.
const std::string ANIMATOR = R"({"type":"Animator","defaultState":"待机","states":[
  {"name":"待机"},{"name":"武装待机"},{"name":"跑步","length":0.5,"motion":"run"},{"name":"骑马"},
  {"name":"攻击","length":0.5,"loop":false,"motion":"swing",
   "events":[{"name":"攻击触发","time":0.25},{"name":"创建攻击特效","time":0.25}]},
  {"name":"武装攻击","length":0.5,"loop":false,"events":[{"name":"攻击触发","time":0.25}]},
  {"name":"骑马攻击","length":0.5,"loop":false,"events":[{"name":"攻击触发","time":0.25}]},
  {"name":"武装骑马攻击","length":0.5,"loop":false,"events":[{"name":"攻击触发","time":0.25}]},
  {"name":"死亡","length":1,"loop":false,"motion":"fall","events":[{"name":"死亡处理","time":0.9}]}]},
  {"type":"攻击触发传导"})";

// Both arguments are spliced into the JSON unescaped, so they must hold no quotes or backslashes.
// ANIMATOR is two array elements, the animator and its relay, so it fits only inside a components
// list, and both land on the model node.
std::string soldier(const std::string& side, const std::string& ai) {
  return R"({"name":"单位","components":[
    {"type":"士兵","curAnimator":"模型","_士兵类型":")" +
         side + R"(","生命值":100,"攻击力":10,
     "攻击距离":1.5,"攻击间隔":1,"警戒距离":10,"超出初始点返回距离":20},
    {"type":")" +
         ai + R"("},
    {"type":"NavAgent","speed":5,"radius":0.4,"acceleration":100},
    {"type":"NavController","radius":0.4},
    {"type":"SphereCollider","radius":0.5}],
   "children":[{"name":"模型","components":[)" +
         ANIMATOR + "]}]}";
}
}  // namespace

void UnitTest::SetUp() {
  TestWorld::SetUp();
  // This static handle outlives a single test, so it is emptied before a new hero can be spawned.
  Hero::Ptr.reset();
  writeAsset("Prefab/测试/兵.json", soldier("友方", "友方人工智能"));
  writeAsset("Prefab/测试/敌.json", soldier("敌人", "敌方人工智能"));
  writeAsset("Prefab/测试/块.json", R"({"name":"块"})");
  writeAsset("Prefab/测试/马.json", R"({"name":"马","components":[{"type":"Animator",
    "defaultState":"待机","states":[{"name":"待机"},{"name":"跑步"},{"name":"骑马"}]}]})");
  // Both horses are copies of one template, told apart only by the names given here, which must
  // match the entries of 马列表.
  writeAsset("Prefab/测试/主角.json", R"({"name":"主角","tag":"Player","components":[
    {"type":"士兵","curAnimator":"模型","_士兵类型":"友方","生命值":100,"horseHealth":50,
     "horseMaxHealth":50,"攻击力":10,"攻击距离":2,"攻击间隔":1,"马列表":["马","快马"],
     "horseBloodBar":"马血条","heroBloodBar":"角色血条","原始状态":"模型/原始","武装状态":"模型/武装"},
    {"type":"Hero","金币背包":"模型/金币","食物背包":"模型/金币/食物","金币背包模板":"Prefab/测试/块",
     "食物背包模板":"Prefab/测试/块","间隔高度":0.5,"最高位置":"模型/金币"},
    {"type":"NavController","radius":0.5}],
   "children":[
     {"name":"模型","components":[)" + ANIMATOR +
                                          R"(],
      "children":[{"name":"原始"},{"name":"武装"},
        {"name":"金币","position":[0,1,-0.5],"children":[{"name":"食物"}]}]},
     {"template":"Prefab/测试/马","name":"马"},{"template":"Prefab/测试/马","name":"快马"},
     {"name":"角色血条"},{"name":"马血条","active":false}]})");
}

void UnitTest::TearDown() {
  TestWorld::TearDown();
}

engine::GameObject* UnitTest::spawn(const std::string& name, glm::vec3 at,
                                    engine::GameObject* parent) {
  // The name must be one that SetUp wrote, since the new object is used at once.
  engine::GameObject* o = engine::SceneLoader::instantiate("Prefab/测试/" + name, parent);
  o->setPosition(at);
  return o;
}

统计敌人数量& UnitTest::arm(engine::GameObject& campRoot) {
  return *campRoot.addComponent<统计敌人数量>();
}

engine::Joystick* UnitTest::joystickFor(engine::GameObject& hero) {
  engine::GameObject* o = world().createObject("摇杆");
  auto* j = o->addComponent<engine::Joystick>();
  j->target = &hero;
  j->onMove.bindings.push_back({&hero, "摇杆移动"});
  j->onRelease.bindings.push_back({&hero, "摇杆抬起"});
  return j;
}

std::string UnitTest::anim(engine::GameObject* o) {
  // A unit without an animator gives an empty string, so a comparison with a state name fails
  // rather than the test crashing.
  auto* a = unit(o).curAnimator.get();
  return a ? a->currentState() : std::string();
}
