// Scenes and templates from data: nesting with overrides, references, and errors that name
// the file and the object while the rest still loads.
#include <gtest/gtest.h>

#include "platform/assets/SceneLoader.h"
#include "platform/reflect/Dump.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {
// Each test writes its JSON under the asset folder, loads it with loadSceneNow and then looks at
// the live world and the log. SetUp supplies one template, Prefab/Unit, whose Probe refers to an
// object inside that same template, so a test can tell references within a copy from references
// across the scene. The first two tests follow overrides and errors into the loaded objects. The
// last two feed selectors to selectComponents, which answers with components and fills an error
// text when a selector cannot be resolved.
class SceneLoading : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    writeAsset("Prefab/Unit.json", R"({"name":"Unit","components":[
        {"type":"Probe","label":"unit","other":"模型/手"}],
      "children":[{"name":"模型","children":[{"name":"手"}]}]})");
  }
};
}  // namespace

// Two references are resolved from different starting points here. The template's 模型/手 is looked
// up inside each copy, while 甲/模型, given in the scene for 乙, is looked up from the scene's top and
// so lands in the other instance.
TEST_F(SceneLoading, TemplateInstancesTakeOverridesAndKeepTheirOwnReferences) {
  writeAsset("Scenes/S.json", R"({"objects":[
    {"template":"Prefab/Unit","name":"甲","position":[1,2,3],
     "fields":{"Probe":{"label":"jia"}},"overrides":{"模型":{"active":false}}},
    {"template":"Prefab/Unit","name":"乙","fields":{"Probe":{"other":"甲/模型"}}}]})");
  ASSERT_TRUE(world().loadSceneNow("S"));
  EXPECT_EQ(errorCount(), 0);
  GameObject* jia = world().find("甲");
  ASSERT_NE(jia, nullptr);
  EXPECT_EQ(jia->position(), glm::vec3(1, 2, 3));
  auto* p = jia->getComponent<Probe>();
  EXPECT_EQ(p->label, "jia");
  EXPECT_EQ(p->other.get(), jia->find("模型/手")) << "template references stay inside the copy";
  // The override is keyed by a path within the template. find has to return the child even though
  // it is now inactive.
  EXPECT_FALSE(jia->find("模型")->activeSelf());
  EXPECT_EQ(world().find("乙")->getComponent<Probe>()->other.get(), jia->find("模型"));
}

TEST_F(SceneLoading, ErrorsNameFileAndObjectAndTheRestLoads) {
  writeAsset("Scenes/Bad.json", R"({"objects":[
    {"name":"Good","components":[{"type":"Probe","label":"good"}]},
    {"name":"X","components":[{"type":"NoSuchThing"},{"type":"Probe","nope":1,"other":"Missing/Path"}]},
    {"template":"Prefab/Nowhere"}]})");
  // Loading reports success although four errors follow; a bad entry costs only itself.
  ASSERT_TRUE(world().loadSceneNow("Bad"));
  EXPECT_TRUE(logged("Scenes/Bad: X: unknown component NoSuchThing", engine::LogLevel::Error));
  EXPECT_TRUE(logged("Scenes/Bad: X: unknown field nope of Probe", engine::LogLevel::Error));
  EXPECT_TRUE(
      logged("Scenes/Bad: X: bad reference: no object at Missing/Path", engine::LogLevel::Error));
  EXPECT_TRUE(logged("missing template Prefab/Nowhere", engine::LogLevel::Error));
  EXPECT_NE(world().find("Good"), nullptr);
  // X keeps its Probe although the component before it has an unknown type and the Probe's own
  // data has an unknown field and a dangling reference.
  EXPECT_NE(world().find("X")->getComponent<Probe>(), nullptr);
}

TEST_F(SceneLoading, SelectorsPickComponentsByTypeFieldOrPath) {
  writeAsset("Scenes/S.json", R"({"objects":[
    {"template":"Prefab/Unit","name":"甲","fields":{"Probe":{"label":"a"}}},
    {"template":"Prefab/Unit","name":"乙","fields":{"Probe":{"label":"b"}}}]})");
  ASSERT_TRUE(world().loadSceneNow("S"));
  std::string error;
  EXPECT_EQ(engine::selectComponents("Probe", error).size(), 2u);
  auto b = engine::selectComponents("Probe[label=b]", error);
  ASSERT_EQ(b.size(), 1u);
  auto dumped = engine::dumpComponent(*b[0]);
  EXPECT_EQ(dumped["path"], "乙");
  // The dump writes a reference as the target's full path in the scene, so the template's 模型/手
  // reads 乙/模型/手 for this copy.
  EXPECT_EQ(dumped["fields"]["other"], "乙/模型/手");
  // A bare path selects the components on that object; 甲 carries one Probe, hence one match.
  EXPECT_EQ(engine::selectComponents("甲", error).size(), 1u);
  EXPECT_TRUE(error.empty());
  (void)engine::selectComponents("Probe[nofield=1]", error);
  EXPECT_FALSE(error.empty());
}

TEST_F(SceneLoading, DescendantSelectorsPickWhatLiesAtOrBelowAMatch) {
  // A city with a hidden and a shown level, a camp whose label holds a blank, and a path
  // whose names hold one.
  writeAsset("Scenes/Sel.json", R"({"objects":[
    {"name":"城","components":[{"type":"Probe","label":"city"}],"children":[
      {"name":"等级0","active":false,"children":[
        {"name":"触发器","components":[{"type":"Probe","label":"spot0"}]}]},
      {"name":"等级1","children":[
        {"name":"触发器","components":[{"type":"Probe","label":"spot1"}]}]}]},
    {"name":"营","components":[{"type":"Probe","label":"the camp"}],"children":[
      {"name":"触发器","components":[{"type":"Probe","label":"spot2"}]}]},
    {"name":"相机移动","children":[
      {"name":"Main Camera","components":[{"type":"Probe","label":"cam"}]}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Sel"));
  struct Row {
    const char* selector;
    const char* labels;  ///< the matches' labels in order, or "error"
  };
  // A blank outside brackets steps down to descendants, and the matched object itself counts.
  // Inactive objects are matched too, as spot0 shows. A last step by type that finds nothing gives
  // an empty list, while a last path that lies outside the match is an error.
  const Row rows[] = {
      {"Probe", "city,spot0,spot1,the camp,spot2,cam"},
      {"Probe[label=spot1]", "spot1"},
      {"城/等级1/触发器", "spot1"},
      {"相机移动/Main Camera", "cam"},
      {"Probe[label=city] Probe", "city,spot0,spot1"},
      {"城 Probe", "city,spot0,spot1"},
      {"城/等级1 Probe", "spot1"},
      {"Probe[label=the camp] Probe", "the camp,spot2"},
      {"Probe[label=city]  Probe[label=spot2]", ""},
      {"Probe[label=city] 城/等级0 Probe", "spot0"},
      {"营 城/等级0 Probe", ""},
      {"相机移动 Probe", "cam"},
      {"Probe[label=city] 营", "error"},
      {"Probe[nofield=1] Probe", "error"},
      {"Probe Probe[label=city", "error"},
      {"Nope[x=1] Probe", "error"},
      {"", "error"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.selector);
    std::string error;
    auto found = engine::selectComponents(row.selector, error);
    std::string labels;
    for (engine::Component* c : found) {
      // The cast holds because Probe is the only component type in this scene.
      labels += (labels.empty() ? "" : ",") + static_cast<Probe*>(c)->label;
    }
    // A failed selector is compared as the word "error", which keeps it apart from a valid
    // selector with no matches, whose labels are empty.
    EXPECT_EQ(error.empty() ? labels : "error", row.labels) << error;
  }
}
