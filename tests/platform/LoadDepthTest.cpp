// Scenes and templates that nest deeper or expand further than any real one: a chain of
// children thousands deep, a value nested past what an error message can quote, templates
// that copy themselves or each other many times. Each load ends with one error and the
// part of the tree within the limits.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/assets/SceneLoader.h"
#include "platform/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

class DepthProbe : public engine::Component {
  ENGINE_COMPONENT(DepthProbe)
 public:
  int count = 7;
};

}  // namespace

ENGINE_REGISTER(DepthProbe, engine::Component) {
  ENGINE_FIELDS(t, count);
}

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Children of children, `depth` levels below the root object.
std::string childChain(int depth) {
  return R"({"objects":[)" + repeat(R"({"name":"n","children":[)", depth) + "{}" +
         repeat("]}", depth) + "]}";
}

// A list nested `depth` levels.
std::string nestedList(int depth) {
  return repeat("[", depth) + repeat("]", depth);
}

int levelsBelow(const GameObject* o) {
  int levels = 1;
  while (!o->children().empty()) {
    o = o->children().front();
    ++levels;
  }
  return levels;
}

int objectsIn(const GameObject* o) {
  int n = 1;
  for (const GameObject* c : o->children()) n += objectsIn(c);
  return n;
}

using Write = std::function<void(const std::string& path, const std::string& text)>;

class LoadDepth : public TestWorld {};

TEST_F(LoadDepth, TreesPastTheirLimitsLoadWhatFitsWithOneError) {
  struct Case {
    const char* name;
    std::function<void(const Write&)> write;  ///< writes Scenes/S and what it uses
    const char* error;                        ///< logged once
    int levels;                               ///< of the first root's first line of children
    int maxObjects;                           ///< in the first root's tree
  } cases[] = {
      {"ChildrenTwentyThousandDeep",
       [](const Write& write) { write("Scenes/S.json", childChain(20000)); },
       "objects nest more than 512 levels deep", 512, 512},
      {"ATemplateCopiedDeepCountsItsLevels",
       [](const Write& write) {
         write("Prefab/Deep.json", childChain(400).substr(12, childChain(400).size() - 14));
         std::string scene = childChain(300);
         scene.replace(scene.find("{}"), 2, R"({"template":"Prefab/Deep"})");
         write("Scenes/S.json", scene);
       },
       "objects nest more than 512 levels deep", 512, 512},
      {"AChildNestedAsALongListIsDescribedNotDumped",
       [](const Write& write) {
         write("Scenes/S.json",
               R"({"objects":[{"name":"n","children":[)" + nestedList(200000) + "]}]}");
       },
       "an object must be a JSON object, got a list of 1 entries nested more than 16 levels", 1, 1},
      {"AFieldNestedAsALongListIsDescribedNotDumped",
       [](const Write& write) {
         write("Scenes/S.json",
               R"({"objects":[{"name":"n","components":[{"type":"DepthProbe","count":)" +
                   nestedList(200000) + "}]}]}");
       },
       "expected a number, got a list of 1 entries nested more than 16 levels", 1, 1},
      {"AFieldWithALongValueIsQuotedShort",
       [](const Write& write) {
         write("Scenes/S.json",
               R"({"objects":[{"name":"n","components":[{"type":"DepthProbe","count":[)" +
                   repeat("1,", 100000) + "1]}]}]}");
       },
       "expected a number, got [1,1,1,", 1, 1},
      {"ATemplateCopyingItselfFourTimes",
       [](const Write& write) {
         write("Prefab/Bomb.json", R"({"name":"b","children":[)" +
                                       repeat(R"({"template":"Prefab/Bomb"},)", 3) +
                                       R"({"template":"Prefab/Bomb"}]})");
         write("Scenes/S.json", R"({"objects":[{"template":"Prefab/Bomb"}]})");
       },
       "template cycle: Prefab/Bomb -> Prefab/Bomb", 1, 1},
      {"TenTemplatesEachCopyingTheNextFourTimes",
       [](const Write& write) {
         for (int i = 0; i < 10; ++i) {
           std::string next = R"({"template":"Prefab/T)" + std::to_string(i + 1) + R"("},)";
           std::string kids = i < 9 ? repeat(next, 4) : std::string();
           if (!kids.empty()) kids.pop_back();
           write("Prefab/T" + std::to_string(i) + ".json",
                 R"({"name":"t","children":[)" + kids + "]}");
         }
         write("Scenes/S.json", R"({"objects":[{"template":"Prefab/T0"}]})");
       },
       "a load makes no more than 20000 objects", 10, engine::SceneLoader::MAX_OBJECTS_PER_LOAD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().reset();
    engine::Log::clear();
    c.write([this](const std::string& path, const std::string& text) { writeAsset(path, text); });
    ASSERT_TRUE(world().loadSceneNow("S"));
    EXPECT_EQ(timesLogged(c.error), 1) << c.error;
    EXPECT_EQ(errorCount(), 1);
    // The object path in front stays whole; 512 levels of "n/" fit.
    EXPECT_LT(longestError(), 1400u) << "an error quotes a bounded excerpt";
    ASSERT_FALSE(world().roots().empty());
    const GameObject* root = world().roots().front();
    EXPECT_EQ(levelsBelow(root), c.levels);
    EXPECT_LE(objectsIn(root), c.maxObjects);
  }
}

}  // namespace
