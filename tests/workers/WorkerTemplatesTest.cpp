// Every shipped template of the workers loads whole, and the units among them carry what
// their buildings will ask of them.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "platform/assets/SceneLoader.h"
#include "platform/nav/NavAgent.h"
#include "tests/support/TestWorld.h"
#include "units/士兵.h"
#include "workers/商队工人人工智能.h"
#include "workers/资源建筑工人人工智能.h"

namespace {
struct 模板 {
  const char* path;
  bool 工人;  ///< a unit a building makes: a body, an agent and the right mind
};
void PrintTo(const 模板& t, std::ostream* os) {
  *os << t.path;
}
const 模板 模板列表[] = {
    {"Prefab/资源建筑/资源建筑", false}, {"Prefab/资源建筑/农庄", false},
    {"Prefab/资源建筑/麦田", false},     {"Prefab/资源建筑/采集工人", true},
    {"Prefab/商队/商队建筑", false},     {"Prefab/商队/商队工人", true},
    {"Prefab/商队/货物堆", false},       {"Prefab/建筑_商队1", false},
    {"Prefab/建筑_商队2", false},
};
}  // namespace

class WorkerTemplates : public TestWorld, public ::testing::WithParamInterface<模板> {};

TEST_P(WorkerTemplates, LoadsWithoutErrors) {
  engine::GameObject* o = engine::SceneLoader::instantiate(GetParam().path);
  ASSERT_NE(o, nullptr);
  if (GetParam().工人) {
    EXPECT_NE(o->getComponent<士兵>(), nullptr);
    EXPECT_NE(o->getComponent<engine::NavAgent>(), nullptr);
    EXPECT_TRUE(o->getComponent<资源建筑工人人工智能>() || o->getComponent<商队工人人工智能>());
  }
  // A caravan sent nowhere takes itself away in these frames; that is no error either.
  stepFrames(2);
  EXPECT_EQ(errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shipped, WorkerTemplates, ::testing::ValuesIn(模板列表),
                         [](const ::testing::TestParamInfo<模板>& p) {
                           return "T" + std::to_string(p.index);
                         });
