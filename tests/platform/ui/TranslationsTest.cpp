#include <gtest/gtest.h>

#include "platform/ui/GButton.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/Translations.h"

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
       "还剩{0}个敌人",
       {"7"},
       "7 enemies left"},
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

// A text with a number, set once, reads in whichever language is installed when it is
// shown: a switch of language needs no one to write the text again.
TEST(Translations, AFormattedTextFollowsTheInstalledLanguage) {
  engine::ui::GTextField field;
  engine::ui::GButton button;
  field.setTextFormat("第{0}关解锁", {"4"});
  button.setTextFormat("第{0}关解锁", {"5"});
  ASSERT_TRUE(engine::Translations::install(
      R"(<strings><string key="第{0}关解锁">Stage {0}</string></strings>)"));
  EXPECT_EQ(field.displayText(), "Stage 4");
  EXPECT_EQ(button.findChild("title")->asText()->displayText(), "Stage 5");
  EXPECT_EQ(field.text(), "第4关解锁") << "the text as written stays the Chinese";
  engine::Translations::clear();
  EXPECT_EQ(field.displayText(), "第4关解锁");
  field.setText("开战");
  ASSERT_TRUE(engine::Translations::install(
      R"(<strings><string key="第{0}关解锁">Stage {0}</string></strings>)"));
  EXPECT_EQ(field.displayText(), "开战") << "a plain text set later drops the pattern";
  engine::Translations::clear();
}

}  // namespace
