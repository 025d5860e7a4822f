// Values that data can carry but a field cannot hold: numbers past the range of the field's
// type (converting them is undefined behaviour), and deep trees, whose loading must not
// build an object path per object.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/reflect/Dump.h"
#include "platform/reflect/LoadContext.h"
#include "platform/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

enum class LimitMode : int { Calm = 0, Wild = 1 };

class LimitProbe : public engine::Component {
  ENGINE_COMPONENT(LimitProbe)
 public:
  int count = 7;
  unsigned stock = 8;
  long total = 9;
  float size = 1.5f;
  glm::vec3 offset{1.0f, 2.0f, 3.0f};
  LimitMode mode = LimitMode::Calm;
  engine::Ref<GameObject> link;
};

}  // namespace

ENGINE_ENUM_NAMES(LimitMode, {LimitMode::Calm, "Calm"}, {LimitMode::Wild, "Wild"});

ENGINE_REGISTER(LimitProbe, engine::Component) {
  ENGINE_FIELDS(t, count, stock, total, size, offset, mode, link);
}

namespace {

struct LimitCase {
  const char* name;
  const char* fields;  ///< the probe's fields in the scene data
  const char* error;   ///< logged once; null: no error
  const char* expect;  ///< some dumped fields afterwards
};

class LoadLimits : public TestWorld {
 protected:
  int timesLogged(const std::string& text) const {
    int n = 0;
    for (const auto& line : engine::Log::lines()) {
      n += line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos;
    }
    return n;
  }
  LimitProbe* probe(const std::string& path) {
    for (GameObject* r : world().roots()) {
      if (r->name == path) return r->getComponent<LimitProbe>();
    }
    return nullptr;
  }
};

TEST_F(LoadLimits, NumbersAFieldCannotHoldAreRefusedAndTheFieldKeepsItsDefault) {
  const LimitCase cases[] = {
      {"IntegerFromAHugeFloat", R"("count":1e20)",
       "Scenes/S: 甲: field count: 1e+20 is out of range", R"({"count":7})"},
      {"IntegerFromAHugeNegativeFloat", R"("count":-3e9)", "field count: -3000000000.0 is out",
       R"({"count":7})"},
      {"IntegerFromAWideInteger", R"("count":4294967296)", "field count: 4294967296 is out",
       R"({"count":7})"},
      {"UnsignedFromANegative", R"("stock":-1)", "field stock: -1 is out", R"({"stock":8})"},
      {"LongFromAFloatPastItsRange", R"("total":1e19)", "field total: 1e+19 is out",
       R"({"total":9})"},
      {"FloatPastFloatRange", R"("size":1e39)", "field size: 1e+39 is out", R"({"size":1.5})"},
      {"VectorWithOneHugeElementKeepsAllThree", R"("offset":[5, 1e300, 6])",
       "field offset: 1e+300 is out", R"({"offset":[1,2,3]})"},
      {"EnumerationFromAWideInteger", R"("mode":8589934592)", "field mode: 8589934592 is out",
       R"({"mode":"Calm"})"},
      {"ValuesInRangeStillLoad",
       R"("count":-2147483648, "stock":4294967295, "total":2.9, "size":-3.4e38,
          "offset":[0.5, -1, 1e6], "mode":1)",
       nullptr,
       R"({"count":-2147483648,"stock":4294967295,"total":2,"size":-3.4e38,
           "offset":[0.5,-1,1000000],"mode":"Wild"})"},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    writeAsset("Scenes/S.json", std::string(R"({"objects":[{"name":"甲","components":[
        {"type":"LimitProbe",)") + c.fields +
                                    "}]}]}");
    ASSERT_TRUE(world().loadSceneNow("S"));
    if (c.error) {
      EXPECT_EQ(timesLogged(c.error), 1) << c.error;
    }
    EXPECT_EQ(errorCount(), c.error ? 1 : 0);
    LimitProbe* p = probe("甲");
    ASSERT_NE(p, nullptr);
    auto fields = engine::dumpComponent(*p)["fields"];
    auto expect = nlohmann::ordered_json::parse(c.expect);
    for (auto it = expect.begin(); it != expect.end(); ++it)
      EXPECT_EQ(fields[it.key()], it.value()) << it.key();
  }
}

// A chain of objects, each the child of the one before; `bad` puts a broken field and a
// reference to nowhere on the deepest one.
std::string chainScene(int depth, bool bad) {
  std::string tail = bad ? R"(,"components":[{"type":"LimitProbe","count":"x","link":"a/nowhere"}])"
                         : R"(,"components":[{"type":"LimitProbe","link":"a/b"}])";
  std::string text = R"({"objects":[)";
  for (int i = 0; i < depth; ++i)
    text += std::string(R"({"name":")") + (i == 0 ? "a" : "b") + R"(","children":[)";
  text += R"({"name":"end")" + tail + "}";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

TEST_F(LoadLimits, ADeepTreeLoadsWithoutBuildingAnObjectPathUnlessAnErrorNamesOne) {
  // Deep enough that a path per object would be tens of thousands of them; the time it
  // takes is measured in bench/, here only the work that made it grow.
  constexpr int DEPTH = 300;
  writeAsset("Scenes/Deep.json", chainScene(DEPTH, false));
  long before = engine::LoadContext::pathsBuilt();
  ASSERT_TRUE(world().loadSceneNow("Deep"));
  EXPECT_EQ(engine::LoadContext::pathsBuilt() - before, 0);
  EXPECT_EQ(errorCount(), 0);

  writeAsset("Scenes/DeepBad.json", chainScene(DEPTH, true));
  before = engine::LoadContext::pathsBuilt();
  ASSERT_TRUE(world().loadSceneNow("DeepBad"));
  EXPECT_EQ(engine::LoadContext::pathsBuilt() - before, 2) << "one per error";
  EXPECT_EQ(errorCount(), 2);
  std::string deepest = "a";
  for (int i = 1; i < DEPTH; ++i) deepest += "/b";
  deepest += "/end";
  EXPECT_TRUE(
      logged("Scenes/DeepBad: " + deepest + ": expected a number", engine::LogLevel::Error));
  EXPECT_TRUE(logged("Scenes/DeepBad: " + deepest + ": bad reference: no object at a/nowhere",
                     engine::LogLevel::Error));
}

}  // namespace
