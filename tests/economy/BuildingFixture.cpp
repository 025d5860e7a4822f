/*
 * Makes test buildings by writing their prefabs as JSON assets and loading them through the scene
 * loader, so they are wired up from data rather than by hand. SetUp writes the small UI package
 * and the models; 建造 then joins one node per level into a template and instantiates it. The
 * accessors find parts by the child names written in that JSON, so a name has to change in both
 * places. 走进 and 离开 move the hero and need 主角 to have been called first, because SetUp leaves no
 * hero.
 */
#include "tests/economy/BuildingFixture.h"

#include "platform/assets/SceneLoader.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIPanel.h"

namespace {
// Values are pasted into the JSON unescaped, so names must not contain quotes or backslashes.
// References start at the building, as in "等级0/触发器".
std::string 等级节点(int level, int top, const 等级设定& s, const std::string& kind) {
  const std::string node = "等级" + std::to_string(level);
  // The quotes belong to the value here, so that the top level can write a bare null: with top 1,
  // level 0 names "等级1" and level 1 names nothing.
  const std::string next = level < top ? "\"等级" + std::to_string(level + 1) + "\"" : "null";
  const std::string own = node + "/";
  return R"({"name":")" + node + R"(","components":[{"type":"等级控制","解锁需求显示":")" + own +
         R"(解锁需求","_资源进度条":")" + own + R"(进度条","_建筑触发器":")" + own +
         R"(触发器","下级节点":)" + next + R"(,"前置条件建筑类型":")" +
         (s.前置.empty() ? kind : s.前置) + R"(","前置等级":)" + std::to_string(s.前置等级) +
         R"(,"升级金币":)" + std::to_string(s.金币) + R"(,"升级食物":)" + std::to_string(s.食物) +
         R"(,"模型加载":"Prefab/测试/城)" + std::to_string(level) + R"("}],
    "children":[
      {"name":"进度条","components":[{"type":"UIPanel","package":"测试条","component":"条"},
        {"type":"资源进度条"}]},
      {"name":"触发器","components":[{"type":"BoxCollider","isTrigger":true,"size":[2,2,2]},
        {"type":"建筑触发器"}]},
      {"name":"解锁需求","components":[{"type":"UIPanel","package":"测试条","component":"锁"}]}]})";
}
}  // namespace

void BuildingTest::SetUp() {
  TestWorld::SetUp();
  // Drops packages left by an earlier test, so that 测试条 is the one written below.
  engine::ui::UIPackage::removeAll();
  writeAsset("UI/测试条.json", R"({"components":{
    "条":{"kind":"progress","titleType":"none","children":[{"kind":"text","name":"资源数量"}]},
    "锁":{"controllers":[{"name":"c1","pages":[["零"],["一"],["二"],["三"]]}],
          "children":[{"kind":"text","name":"零"},{"kind":"text","name":"一"},
                      {"kind":"text","name":"二"},{"kind":"text","name":"三"}]}}})");
  // The main city's models and the other buildings' models of the spawn name "测", each
  // placed off its node's origin, as a laid-out model is.
  for (int level = 1; level <= 3; ++level) {
    // Models exist for levels 1 to 3 only; a building with more levels needs its test to write the
    // others.
    const std::string n = std::to_string(level);
    writeAsset("Prefab/测试/城" + n + ".json", R"({"name":"城)" + n + R"(","position":[0,5,0]})");
    writeAsset("Prefab/建筑_测" + n + ".json", R"({"name":"测)" + n + R"(","position":[0,5,0]})");
  }
  // Also matters when a test runs SetUp again by hand: the old pointer would refer to a hero of
  // the previous world.
  hero_ = nullptr;
  templates_ = 0;
}

engine::GameObject* BuildingTest::建造(const 建筑设定& s) {
  // The list holds levels to buy, and the loop runs to top inclusive, so one price gives two
  // nodes, 等级0 and 等级1, and a maximum level of 1.
  const int top = static_cast<int>(s.等级.size());
  std::string list;
  std::string nodes;
  for (int i = 0; i <= top; ++i) {
    list += (i ? "," : "") + ("\"等级" + std::to_string(i) + "\"");
    // The top level's prerequisite (its own kind at level 0) is met: it must still offer
    // nothing, because nothing is left to buy.
    const 等级设定 level = i < top ? s.等级[static_cast<std::size_t>(i)] : 等级设定{};
    nodes += (i ? "," : "") + 等级节点(i, top, level, s.类型);
  }
  // One template per building, so buildings of one name can be laid out differently.
  const std::string path = "Prefab/测试/建筑" + std::to_string(++templates_);
  writeAsset(path + ".json", R"({"name":")" + s.名称 + R"(","position":[)" + std::to_string(s.x) +
                                 R"(,0,0],"components":[{"type":"建筑","_建筑类型":")" + s.类型 +
                                 R"(","当前等级":)" + std::to_string(s.当前等级) +
                                 R"(,"最大等级":)" + std::to_string(top) + R"(,"生成士兵名称":")" +
                                 s.生成士兵名称 + R"(","等级列表":[)" + list +
                                 R"(]}],"children":[)" + nodes + "]}");
  return engine::SceneLoader::instantiate(path);
}

// Ends by moving the body away and stepping a frame, because a new object could otherwise start on
// a building's spot. A second call makes another body and leaves the first in the world; 走进 and 离开
// then move the newer one.
士兵& BuildingTest::主角(int 金币, int 食物) {
  hero_ = world().createObject("主角");
  hero_->tag = "Player";
  auto* unit = hero_->addComponent<士兵>();
  hero_->addComponent<engine::SphereCollider>()->radius = 0.3f;
  unit->金币 = 金币;
  unit->食物 = 食物;
  离开();
  return *unit;
}

engine::GameObject& BuildingTest::节点(engine::GameObject* b, int level) {
  // Goes through the building's own 等级列表, so it also depends on the loader having resolved the
  // names. A level past the top throws from at().
  return *建筑of(b).等级列表.at(static_cast<std::size_t>(level)).get();
}

等级控制& BuildingTest::控制(engine::GameObject* b, int level) {
  return *节点(b, level).getComponent<等级控制>();
}

建筑触发器& BuildingTest::触发器(engine::GameObject* b, int level) {
  return *节点(b, level).find("触发器")->getComponent<建筑触发器>();
}

资源进度条& BuildingTest::进度条(engine::GameObject* b, int level) {
  return *节点(b, level).find("进度条")->getComponent<资源进度条>();
}

std::string BuildingTest::条(engine::GameObject* b, int level) {
  资源进度条& bar = 进度条(b, level);
  // A bar that was not built gives a readable text, so the comparison fails with a message instead
  // of a crash. Values are cut to whole numbers.
  if (!bar.进度条) return "no bar";
  return std::to_string(static_cast<int>(bar.进度条->value())) + "/" +
         std::to_string(static_cast<int>(bar.进度条->max())) + " " +
         (bar.资源数量 ? bar.资源数量->text() : std::string("no text"));
}

int BuildingTest::锁页(engine::GameObject* b, int level) {
  engine::GameObject* lock = 节点(b, level).find("解锁需求");
  // Checks the whole chain of parents, so a panel under a hidden level node also gives -1.
  if (!lock->activeInHierarchy()) return -1;
  return lock->getComponent<engine::ui::UIPanel>()->ui()->getController("c1")->selectedIndex();
}

void BuildingTest::走进(engine::GameObject* b, int level) {
  // The hero is placed straight on the trigger without walking there; the single frame lets the
  // overlap be noticed before the test goes on.
  hero_->setPosition(节点(b, level).find("触发器")->position());
  stepFrames(1);
}

void BuildingTest::离开() {
  // Buildings are set apart along x only, so going far back along z clears the spots of all of
  // them.
  hero_->setPosition(glm::vec3(0, 0, -100));
  stepFrames(1);
}
