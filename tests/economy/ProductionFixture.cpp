/*
 * Writes a test UI package and building prefabs as JSON, then instantiates barracks, armouries and
 * stables from them on request. SetUp has to run before any of these calls, because they load the
 * assets it writes. The hero is a separate object kept in heroObject, so hero() must come before
 * walkInto() or walkAway(), which move him and step one frame. stock() skips the hero and writes
 * the food and its bar directly, while run() advances time in frames of STEP.
 */
#include "tests/economy/ProductionFixture.h"

#include <cmath>

#include "economy/建筑.h"
#include "economy/资源进度条.h"
#include "economy/造兵控制.h"
#include "economy/造兵触发器.h"
#include "economy/造武器控制.h"
#include "economy/造武器触发器.h"
#include "economy/马厩控制.h"
#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPackage.h"
#include "units/备战区.h"

using engine::GameObject;

namespace {
// A building of three level nodes whose production sits at x = 0 of the building, with a
// 2 x 2 x 2 trigger and a store bar under it.
std::string buildingJson(const std::string& name, const std::string& kind,
                         const std::string& control, const std::string& extraChildren) {
  // The control text must be a JSON object without its closing brace, because its children
  // (trigger, store bar and extras) are appended here and the brace follows them. The extra
  // children must be empty or start with a comma. The kind selects the trigger type, with the
  // soldier trigger for whatever is neither armoury nor stable.
  return R"({"name":")" + name + R"(","components":[{"type":"建筑","_建筑类型":")" + kind +
         R"(","最大等级":2,"生成士兵名称":"步兵","等级列表":["等级0","等级1","等级2"]}],
    "children":[{"name":"等级0"},{"name":"等级1"},{"name":"等级2"},)" +
         control + R"(,"children":[
      {"name":"触发器","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},
        {"type":")" +
         (kind == "武器库" ? R"(造武器触发器")"
          : kind == "马厩" ? R"(马厩触发器","_马厩控制":"马厩控制")"
                           : R"(造兵触发器")") +
         R"(}]},
      {"name":"存储进度条","components":[{"type":"UIPanel","package":"产出测试条","component":"资源进度条"},
        {"type":"资源进度条"}]})" +
         extraChildren + "]}]}";
}
}  // namespace

void ProductionTest::SetUp() {
  UnitTest::SetUp();
  // Packages stay registered from one test to the next; this one is read afresh.
  engine::ui::UIPackage::removeAll();
  writeAsset("UI/产出测试条.json", R"({"components":{
    "资源进度条":{"kind":"progress","titleType":"none","children":[{"kind":"text","name":"资源数量"}]},
    "造兵进度条":{"kind":"progress","titleType":"none"}}})");
  // The two levels get different names so that a test can tell from a soldier's name which
  // template was copied.
  writeAsset("Prefab/步兵1.json", R"({"template":"Prefab/测试/兵","name":"步兵一级"})");
  writeAsset("Prefab/步兵2.json", R"({"template":"Prefab/测试/兵","name":"步兵二级"})");
  for (int level = 0; level < 3; ++level) {
    std::string n = std::to_string(level);
    writeAsset("Prefab/测试/武器" + n + ".json", R"({"name":"武器)" + n + R"("})");
  }
  // The cap falls from 2 at level 1 to 1 at level 2, so raising the level can put a barracks at
  // its cap. The component paths start with the control's name, as seen from the building's root.
  writeAsset(
      "Prefab/测试/兵营.json",
      buildingJson("步兵兵营", "步兵兵营", R"({"name":"造兵控制","components":[{"type":"造兵控制",
      "每个兵需要食物数量":5,"食物存储最大值":20,"造兵最大时间_秒":3,"_资源进度条":"造兵控制/存储进度条",
      "_造兵触发器":"造兵控制/触发器","造兵进度条":"造兵控制/造兵进度条","生成士兵位置":"造兵控制/生成点",
      "最大造兵数_等级限制列表":[0,2,1]}])",
                   R"(,{"name":"造兵进度条","components":[{"type":"UIPanel","package":"产出测试条",
        "component":"造兵进度条"}]},{"name":"生成点","position":[0,0,4]})"));
  writeAsset(
      "Prefab/测试/武器库.json",
      buildingJson("武器库", "武器库", R"({"name":"造武器控制","components":[{"type":"造武器控制",
      "最大制造数":3,"每个制造需要食物数量":5,"食物存储最大值":20,"制造最大时间_秒":2,
      "_资源进度条":"造武器控制/存储进度条","_造武器触发器":"造武器控制/触发器",
      "武器列表":["Prefab/测试/武器0","Prefab/测试/武器1","Prefab/测试/武器2"],
      "武器盒列表":["造武器控制/盒1","造武器控制/盒2","造武器控制/盒3"]}])",
                   R"(,{"name":"盒1","position":[-2,0,3],"components":[{"type":"武器盒"}]},
        {"name":"盒2","position":[0,0,3],"components":[{"type":"武器盒"}]},
        {"name":"盒3","position":[2,0,3],"components":[{"type":"武器盒"}]})"));
  writeAsset("Prefab/测试/马厩.json",
             buildingJson("马厩", "马厩", R"({"name":"马厩控制","components":[{"type":"马厩控制",
      "最大值":10,"_资源进度条":"马厩控制/存储进度条","_马厩触发器":"马厩控制/触发器"}])",
                          ""));

  GameObject* area = world().createObject("备战区");
  GameObject* point = world().createObject("备战点", area);
  point->setLocalPosition(glm::vec3(0, 0, 12));
  area->addComponent<备战区>()->步兵备战点列表 = {point};
}

namespace {
template <class T>
T& place(const std::string& name, float x) {
  GameObject* o = engine::SceneLoader::instantiate("Prefab/测试/" + name);
  // The callers use x = 0, 30 and 60, which keeps the 2-unit triggers of different buildings
  // apart. A second call for the same kind puts another copy on the same spot.
  o->setPosition(glm::vec3(x, 0, 0));
  return *o->getComponentInChildren<T>();
}
}  // namespace

造兵控制& ProductionTest::barracks() {
  return place<造兵控制>("兵营", 0);
}

造武器控制& ProductionTest::armoury() {
  return place<造武器控制>("武器库", 30);
}

马厩控制& ProductionTest::stable() {
  return place<马厩控制>("马厩", 60);
}

建筑& ProductionTest::building(const engine::Component& control) {
  // Works because the control is a direct child of the building's root in each prefab above.
  return *control.gameObject().parent()->getComponent<建筑>();
}

士兵& ProductionTest::hero(int 金币, int 食物) {
  heroObject = world().createObject("主角");
  heroObject->tag = "Player";
  heroObject->setPosition(glm::vec3(0, 0, -50));
  auto* body = heroObject->addComponent<士兵>();
  body->_士兵类型 = 士兵类型::友方;
  heroObject->addComponent<engine::SphereCollider>();
  body->金币 = 金币;
  body->食物 = 食物;
  return *body;
}

void ProductionTest::walkInto(engine::Component& trigger) {
  heroObject->setPosition(trigger.position());
  stepFrames(1);
}

void ProductionTest::run(double seconds) {
  // Rounds to the nearest whole number of frames: 3 s at 0.25 s a frame is 12 frames.
  stepFrames(static_cast<int>(std::lround(seconds / STEP)), STEP);
}

void ProductionTest::walkAway() {
  heroObject->setPosition(glm::vec3(0, 0, -50));
  stepFrames(1);
}

void ProductionTest::stock(engine::Component& control, int food) {
  // Stays null for a control of another type, such as the stable, and then nothing is stocked.
  资源进度条* bar = nullptr;
  if (auto* c = dynamic_cast<造兵控制*>(&control)) {
    c->_造兵触发器->食物 = food;
    bar = c->_资源进度条.get();
  }
  if (auto* c = dynamic_cast<造武器控制*>(&control)) {
    c->_造武器触发器->食物 = food;
    bar = c->_资源进度条.get();
  }
  // As the store's trigger shows food paid in.
  if (bar && bar->进度条) {
    // The value is set by hand because writing the trigger's food field does not touch the bar.
    bar->进度条->setValue(food);
    bar->设置文本(food);
  }
}
