// Scene and template files that once broke the loader: overrides of reference fields,
// templates that nest themselves, malformed fields, failed scene loads and references that
// must bind inside the scene being loaded. Each case writes its files to a temporary asset
// folder, loads them and compares the fields of the LoaderProbe components it names.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/assets/SceneLoader.h"
#include "platform/reflect/Dump.h"
#include "platform/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;

namespace {

class LoaderProbe : public engine::Component {
  ENGINE_COMPONENT(LoaderProbe)
 public:
  std::string label;
  Ref<GameObject> optional;
  std::vector<Ref<GameObject>> targets;
  bool survive = false;  ///< keeps its root across scene loads once created

  void onCreate() override {
    if (survive) engine::World::get().keepAcrossScenes(&gameObject());
  }
};

}  // namespace

ENGINE_REGISTER(LoaderProbe, engine::Component) {
  ENGINE_FIELDS(t, label, optional, targets, survive);
  // Tells apart two objects of one name (a survivor and the new scene's own).
  t.computed("optionalLabel", [](const LoaderProbe& p) {
    auto* other = p.optional ? p.optional->getComponent<LoaderProbe>() : nullptr;
    return other ? other->label : std::string();
  });
}

namespace {

struct LoadStep {
  const char* scene;
  bool now = true;    ///< loadSceneNow, else loadScene and one frame
  bool loads = true;  ///< what loadSceneNow answers
};

struct LoaderCase {
  const char* name;
  std::vector<std::pair<std::string, std::string>> files;
  std::vector<LoadStep> steps;
  /// Each is logged exactly once, and no other error is.
  std::vector<const char*> errors;
  /// Object path -> some dumped fields of its LoaderProbe.
  std::vector<std::pair<const char*, const char*>> expect;
  int objects = -1;         ///< objects in the world afterwards, when not -1
  const char* scene = "S";  ///< the world's scene name afterwards
};

const char* const SQUAD = R"({"name":"队","components":[
    {"type":"LoaderProbe","label":"squad","optional":"a","targets":["a"]}],
  "children":[{"name":"a"},{"name":"b"},{"name":"c"}]})";

const char* const SCENE_WITH_甲 =
    R"({"objects":[{"name":"甲","components":[{"type":"LoaderProbe","label":"a"}]}]})";

std::string fanTemplate(int level, int last) {
  std::string children;
  if (level < last) {
    std::string child = R"({"template":"Prefab/扇)" + std::to_string(level + 1) + R"("})";
    for (int i = 0; i < 10; ++i) children += (i ? "," : "") + child;
  }
  return R"({"name":"扇)" + std::to_string(level) + R"(","children":[)" + children + "]}";
}

// Templates ten wide on each level, enough levels that the whole tree is past the limit.
std::vector<std::pair<std::string, std::string>> fanFiles() {
  int levels = 1;
  for (long n = 1, total = 1; total <= engine::SceneLoader::MAX_OBJECTS_PER_LOAD; ++levels) {
    n *= 10;
    total += n;
  }
  std::vector<std::pair<std::string, std::string>> files = {
      {"Scenes/S.json", R"({"objects":[{"template":"Prefab/扇0"}]})"}};
  for (int i = 0; i < levels; ++i) {
    files.emplace_back("Prefab/扇" + std::to_string(i) + ".json", fanTemplate(i, levels - 1));
  }
  return files;
}

std::vector<LoaderCase> loaderCases() {
  std::vector<LoaderCase> cases = {
      {"LongerOrEmptyReferenceListOverridesResolveSafely",
       {{"Prefab/队.json", SQUAD}, {"Scenes/S.json", R"({"objects":[
          {"template":"Prefab/队","name":"甲",
           "fields":{"LoaderProbe":{"targets":["甲/a","甲/b","甲/c"]}}},
          {"template":"Prefab/队","name":"乙","fields":{"LoaderProbe":{"targets":[]}}}]})"}},
       {{"S"}},
       {},
       {{"甲", R"({"targets":["甲/a","甲/b","甲/c"],"optional":"甲/a"})"},
        {"乙", R"({"targets":[]})"}}},
      {"NullOverrideSwitchesAnOptionalReferenceOff",
       {{"Prefab/队.json", SQUAD}, {"Scenes/S.json", R"({"objects":[
          {"template":"Prefab/队","name":"甲","fields":{"LoaderProbe":{"optional":null}}}]})"}},
       {{"S"}},
       {},
       {{"甲", R"({"optional":null,"targets":["甲/a"]})"}}},
      {"FieldsThatAreNotAnObjectCostOnlyThatComponent",
       {{"Prefab/队.json", SQUAD}, {"Scenes/S.json", R"({"objects":[
          {"template":"Prefab/队","name":"甲","fields":{"LoaderProbe":5}},
          {"name":"乙","components":[{"type":"LoaderProbe","label":"b"}]}]})"}},
       {{"S"}},
       {"Scenes/S: 甲: fields of LoaderProbe must be an object"},
       {{"甲", R"({"label":"squad","optional":"甲/a"})"}, {"乙", R"({"label":"b"})"}}},
      {"TemplatesThatNestThemselvesStopAtTheCycle",
       {{"Prefab/Loop.json", R"({"name":"L","components":[{"type":"LoaderProbe","label":"loop"}],
          "children":[{"template":"Prefab/Loop"},{"template":"Prefab/Loop"}]})"},
        {"Prefab/环甲.json",
         R"({"name":"环甲","children":[{"template":"Prefab/环乙"},{"template":"Prefab/环乙"}]})"},
        {"Prefab/环乙.json",
         R"({"name":"环乙","children":[{"template":"Prefab/环甲"},{"template":"Prefab/环甲"}]})"},
        {"Scenes/S.json",
         R"({"objects":[{"template":"Prefab/Loop"},{"template":"Prefab/环甲"}]})"}},
       {{"S"}},
       {"template cycle: Prefab/Loop -> Prefab/Loop",
        "template cycle: Prefab/环甲 -> Prefab/环乙 -> Prefab/环甲"},
       {{"L", R"({"label":"loop"})"}},
       4},
      {"MissingSceneKeepsTheCurrentOne",
       {{"Scenes/S.json", SCENE_WITH_甲}},
       {{"S"}, {"Nowhere", true, false}},
       {"cannot load scene Nowhere"},
       {{"甲", R"({"label":"a"})"}}},
      {"BrokenSceneLoadedAtTheEndOfTheFrameKeepsTheCurrentOne",
       {{"Scenes/S.json", SCENE_WITH_甲}, {"Scenes/Broken.json", R"({"objects":5})"}},
       {{"S"}, {"Broken", false}},
       {"Scenes/Broken: a scene needs an \"objects\" list"},
       {{"甲", R"({"label":"a"})"}}},
      {"SceneReferencesBindTheNewScenesObjectBeforeASurvivor",
       {{"Scenes/First.json", R"({"objects":[
          {"name":"营地","components":[{"type":"LoaderProbe","label":"old","survive":true}]},
          {"name":"老营","components":[{"type":"LoaderProbe","label":"keeper","survive":true}]}]})"},
        {"Scenes/S.json", R"({"objects":[
          {"name":"营地","components":[{"type":"LoaderProbe","label":"new"}]},
          {"name":"指挥","components":[{"type":"LoaderProbe","optional":"营地"}]},
          {"name":"向导","components":[{"type":"LoaderProbe","optional":"老营"}]}]})"}},
       {{"First"}, {"S"}},
       {},
       {{"指挥", R"({"optionalLabel":"new"})"}, {"向导", R"({"optionalLabel":"keeper"})"}}},
  };
  cases.push_back({"ALoadStopsAtItsObjectLimitWithOneError",
                   fanFiles(),
                   {{"S"}},
                   {"no more than"},
                   {},
                   engine::SceneLoader::MAX_OBJECTS_PER_LOAD});
  return cases;
}

class LoaderCases : public TestWorld, public ::testing::WithParamInterface<LoaderCase> {
 protected:
  static int countObjects(const GameObject& o) {
    int n = 1;
    for (const GameObject* c : o.children()) n += countObjects(*c);
    return n;
  }
  int objectCount() {
    int n = 0;
    for (GameObject* r : world().roots()) n += countObjects(*r);
    return n;
  }
  int timesLogged(const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::Log::lines()) {
      n += line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos;
    }
    return n;
  }
};

}  // namespace

TEST_P(LoaderCases, Load) {
  const LoaderCase& c = GetParam();
  for (const auto& [path, text] : c.files) writeAsset(path, text);
  for (const LoadStep& s : c.steps) {
    if (s.now) {
      EXPECT_EQ(world().loadSceneNow(s.scene), s.loads) << s.scene;
    } else {
      world().loadScene(s.scene);
      stepFrames(1);
    }
  }
  for (const char* e : c.errors) EXPECT_EQ(timesLogged(e), 1) << e;
  EXPECT_EQ(errorCount(), int(c.errors.size()));
  EXPECT_EQ(world().sceneName(), c.scene);
  if (c.objects >= 0) {
    EXPECT_EQ(objectCount(), c.objects);
  }
  for (const auto& [path, fields] : c.expect) {
    SCOPED_TRACE(path);
    GameObject* o = world().find(path);
    ASSERT_NE(o, nullptr);
    auto* probe = o->getComponent<LoaderProbe>();
    ASSERT_NE(probe, nullptr);
    auto dumped = engine::dumpComponent(*probe)["fields"];
    auto wanted = engine::Json::parse(fields);
    for (const auto& [field, value] : wanted.items()) {
      EXPECT_EQ(dumped[field], value) << field;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LoaderCases, ::testing::ValuesIn(loaderCases()),
                         [](const auto& row) { return std::string(row.param.name); });

// Data names a component type by its name alone, so a second type under a taken name is a
// programmer error: it stops a debug build and, in release, stays out of the name table.
class LoaderTypeNames : public TestWorld {};

TEST_F(LoaderTypeNames, TwoTypesWithOneNameAssertInDebugAndStayApartInRelease) {
  static int run = 0;  // a fresh name each run, so a repeated test meets no leftover
  const std::string name = "LoaderTwice" + std::to_string(run++);
  engine::TypeInfo& first = engine::TypeRegistry::add(name, nullptr);
  engine::TypeInfo* second = nullptr;
  EXPECT_DEBUG_DEATH(second = &engine::TypeRegistry::add(name, nullptr),
                     "two component types registered with one name");
#ifdef NDEBUG
  EXPECT_NE(second, &first);
  EXPECT_EQ(engine::TypeRegistry::find(name), &first);
  EXPECT_TRUE(logged("two component types registered as " + name, engine::LogLevel::Error));
#else
  (void)second;
  EXPECT_EQ(engine::TypeRegistry::find(name), &first);
#endif
}
