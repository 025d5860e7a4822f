// Transforms in scene and template files that a float cannot hold (a turn of 1e39 degrees, a
// place past 3.4e38) or that leave no space for children (a scale of 0): each keeps the
// object's own value with one error, and every object of the tree stays finite, children
// parented by world position included.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {

struct TransformCase {
  const char* name;
  const char* transform;  ///< the object's transform keys in the file
  bool inTemplate;        ///< given as an override of a template instance
  const char* error;      ///< logged once; null: no error
  glm::vec3 scale;        ///< the object's local scale afterwards
};

bool finite(const glm::vec3& v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const glm::quat& q) {
  return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

class LoadTransform : public TestWorld {};

TEST_F(LoadTransform, ValuesAFloatCannotHoldOrAFlatScaleKeepTheObjectsOwnWithOneError) {
  const TransformCase cases[] = {
      {"TemplateTurnedPastAFloat", R"("rotation":[0, 1e39, 0])", true,
       "rotation: 1e+39 is out of range", glm::vec3(1)},
      {"PlacedPastAFloat", R"("position":[1e39, 0, 0])", false, "position: 1e+39 is out of range",
       glm::vec3(1)},
      {"ScaledToNothingOnOneAxis", R"("scale":[1, 0, 1])", false,
       "scale: 0 is out of range (at least 1e-06 on each axis", glm::vec3(1)},
      {"TemplateScaledToNothing", R"("scale":[0, 0, 0])", true, "scale: 0 is out of range",
       glm::vec3(1)},
      {"ScalePastAFloat", R"("scale":[2, 2, -1e300])", false, "scale: -1e+300 is out of range",
       glm::vec3(1)},
      {"AFloatsLargestPlaceStillLoads", R"("position":[3.4e38, -3.4e38, 0])", false, nullptr,
       glm::vec3(1)},
      {"SmallLargeAndMirroredScalesAndAHugeTurnStillLoad",
       R"("position":[1e30, 0, 0], "rotation":[3e38, 0, 0], "scale":[1e-6, -2, 1e6])", false,
       nullptr, glm::vec3(1e-6f, -2, 1e6f)},
  };
  writeAsset("Prefab/盒.json", R"({"name":"盒","children":[{"name":"里","position":[1,2,3]}]})");
  for (const TransformCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    std::string object = c.inTemplate ? std::string(R"({"template":"Prefab/盒","name":"甲",)")
                                      : std::string(R"({"name":"甲","children":[{"name":"里"}],)");
    writeAsset("Scenes/S.json", R"({"objects":[)" + object + c.transform + "}]}");
    ASSERT_TRUE(world().loadSceneNow("S"));
    if (c.error) {
      EXPECT_EQ(timesLogged(c.error), 1) << c.error;
    }
    EXPECT_EQ(errorCount(), c.error ? 1 : 0);
    GameObject* o = world().find("甲");
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(o->localScale(), c.scale);
    EXPECT_TRUE(finite(o->rotation()));
    // A child moved to a world point under it, as a pickup or a stack item is.
    GameObject* placed = world().createObject("放");
    placed->setParent(o, true);
    placed->setPosition({4, 5, 6});
    const GameObject* inside[] = {o, o->find("里"), placed};
    for (const GameObject* each : inside) {
      ASSERT_NE(each, nullptr);
      EXPECT_TRUE(finite(each->localPosition())) << each->name;
      EXPECT_TRUE(finite(each->rotation())) << each->name;
      // At the far edges a child's world place may overflow; a refused value leaves none.
      if (c.error) {
        EXPECT_TRUE(finite(each->position())) << each->name;
      }
    }
  }
}

}  // namespace
