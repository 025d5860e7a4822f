#include "platform/ui/Translations.h"

#include <gtest/gtest.h>

namespace {

struct FormatCase {
  const char* installed;
  const char* pattern;
  std::initializer_list<std::string> args;
  const char* shown;
};

// The pattern is looked up whole, before the numbers go in, so one table line serves every
// count; an argument that looks like a mark is not expanded again.
TEST(Translations, FormatTranslatesThePatternThenFillsItsMarks) {
  const FormatCase cases[] = {
      {R"(<strings><string key="还剩{0}个敌人">{0} enemies left</string></strings>)",
       "还剩{0}个敌人", {"7"}, "7 enemies left"},
      {"<strings/>", "还剩{0}个敌人", {"7"}, "还剩7个敌人"},
      {"<strings/>", "{1}/{0}/{1}", {"a", "b"}, "b/a/b"},
      {"<strings/>", "{0}{1}", {"{1}"}, "{1}{1}"},
      {"<strings/>", "{0}", {}, "{0}"},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(engine::Translations::install(c.installed));
    EXPECT_EQ(engine::Translations::format(c.pattern, c.args), c.shown) << c.pattern;
  }
  ASSERT_TRUE(engine::Translations::install("<strings/>"));
}

}  // namespace
