// UI package numbers past the range of what holds them (a page of 1e10, a size of 1e39):
// refused with an error naming the key, the default kept, the rest of the package loaded.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Controller.h"
#include "tests/platform/ui/UiFixture.h"

namespace {
class LoadLimitsUi : public UiTest {};
}  // namespace

TEST_F(LoadLimitsUi, NumbersPastTheirRangeAreRefusedAndTheDefaultKept) {
  struct Case {
    const char* name;
    const char* controller;  ///< the controller's extra keys
    const char* child;       ///< the child's extra keys
    const char* error;
    int selected;  ///< the controller's page afterwards
  } cases[] = {
      {"PageFarPastInt", R"("selected": 1e10)", "", "selected page 10000000000.0 does not exist",
       0},
      {"PageNegativeFarPastInt", R"("selected": -1e10)", "", "does not exist", 0},
      {"PagePastFloat", R"("selected": 1e39)", "", "\"selected\" must be a number", 0},
      {"PageInRange", R"("selected": 1)", "", nullptr, 1},
      {"SizePastFloat", "", R"("size": [1e39, 10])", "\"size\" must be two numbers", 0},
      {"ButtonPagePastInt", "", R"("kind": "button", "setPage": ["c1", 10000000000])",
       "\"setPage\" must be [controller name, page]", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    std::string pkg = std::string(R"({"components": {"P": {"size": [100, 100], "children": [
        {"name": "甲")") +
                      (*c.child ? ", " : "") + c.child + R"(}],
        "controllers": [{"name": "c1", "pages": [[], ["甲"]])" +
                      (*c.controller ? ", " : "") + c.controller + "}]}}}";
    auto tree = make(pkg, "P", c.name);
    ASSERT_NE(tree, nullptr);
    ASSERT_NE(tree->getController("c1"), nullptr);
    EXPECT_EQ(tree->getController("c1")->selectedIndex(), c.selected);
    EXPECT_NE(tree->getChild("甲"), nullptr);
    if (c.error) {
      EXPECT_EQ(timesLogged(c.error), 1) << c.error;
    }
    EXPECT_EQ(errorCount(), c.error ? 1 : 0);
  }
}
