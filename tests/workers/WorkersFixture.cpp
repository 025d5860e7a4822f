/*
 * Builds the scene for worker tests: SetUp adds a city, the placement helpers instantiate shipped
 * prefabs at a given x, and the hero is moved between their nodes.
 */
#include "tests/workers/WorkersFixture.h"

#include "core/GameGlobal.h"
#include "platform/assets/SceneLoader.h"

using engine::GameObject;

void WorkersTest::SetUp() {
  BuildingTest::SetUp();
  // Every level of the caravan building waits for a main city level; this one has them all.
  GameGlobal::主城等级 = 3;
  // The three empty level entries match the city level of 3 set just above.
  建造({.名称 = "主城", .类型 = "主城", .等级 = {{}, {}, {}}, .x = -80});
}

namespace {
template <class T>
T& 放置(const char* path, float x) {
  GameObject* o = engine::SceneLoader::instantiate(path);
  EXPECT_NE(o, nullptr) << path;
  o->setPosition(glm::vec3(x, 0, 0));
  return *o->getComponent<T>();
}
}  // namespace

资源建筑& WorkersTest::农庄(float x) {
  return 放置<资源建筑>("Prefab/资源建筑/农庄", x);
}

资源建筑& WorkersTest::资源建筑at(float x) {
  return 放置<资源建筑>("Prefab/资源建筑/资源建筑", x);
}

商队建筑& WorkersTest::商队建筑at(float x) {
  return 放置<商队建筑>("Prefab/商队/商队建筑", x);
}

void WorkersTest::站到(GameObject* node) {
  if (!node) {
    离开();
    return;
  }
  hero_->setPosition(node->position());
  stepFrames(1);
}

// The world is searched anew on each call, so a list taken before stepping frames does not gain
// workers that appear later.
std::vector<资源建筑工人人工智能*> WorkersTest::采集工人() const {
  return engine::World::get().findObjectsOfType<资源建筑工人人工智能>();
}

std::vector<商队工人人工智能*> WorkersTest::商队() const {
  return engine::World::get().findObjectsOfType<商队工人人工智能>();
}
