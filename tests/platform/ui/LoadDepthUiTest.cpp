// UI packages and translation documents that nest deeper or expand further than any real
// one: children thousands deep, copies of copies that describe millions of objects, values
// nested past what an error can quote, XML elements tens of thousands deep. Each ends with
// one error; what fits the limits is still built.
#include <gtest/gtest.h>

#include <string>

#include "platform/ui/Translations.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

std::string repeat(const std::string& s, int n) {
  std::string out;
  out.reserve(s.size() * static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// `levels` components, each copying the next `copies` times.
std::string useChain(int levels, int copies) {
  std::string text = R"({"components":{)";
  for (int i = 0; i < levels; ++i) {
    std::string kids;
    for (int k = 0; i + 1 < levels && k < copies; ++k) {
      kids += std::string(kids.empty() ? "" : ",") + R"({"use":"C)" + std::to_string(i + 1) +
              R"(","name":"k)" + std::to_string(k) + R"("})";
    }
    text += std::string(i ? "," : "") + R"("C)" + std::to_string(i) + R"(":{"children":[)" + kids +
            "]}";
  }
  return text + "}}";
}

int levelsBelow(const engine::ui::GObject* o) {
  int levels = 1;
  while (const engine::ui::GComponent* com = o->asCom()) {
    if (com->numChildren() == 0) break;
    o = com->getChildAt(0);
    ++levels;
  }
  return levels;
}

class LoadDepthUi : public UiTest {};

}  // namespace

TEST_F(LoadDepthUi, PackagesPastTheirLimitsBuildWhatFitsWithOneError) {
  struct Case {
    const char* name;
    std::string package;
    const char* component;
    const char* error;  ///< logged once
    int levels;         ///< of the tree's first line of children; 0: no tree
  } cases[] = {
      {"ChildrenSixThousandDeep",
       R"({"components":{"A":)" + repeat(R"({"children":[)", 6000) + "{}" + repeat("]}", 6000) +
           "}}",
       "A", "children nest more than 64 levels deep", 64},
      {"TenComponentsEachCopyingTheNextFourTimes", useChain(10, 4), "C0",
       "C0 would make more than 10000 objects", 0},
      // Checking such a chain for loops once took time exponential in its length.
      {"SixteenComponentsEachCopyingTheNextFourTimes", useChain(16, 4), "C0",
       "C0 would make more than 10000 objects", 0},
      {"CopiesNestingPastTheBuildDepth",
       [] {
         // Each component nests 60 levels and copies the next at the bottom: five of them
         // nest 300.
         std::string text = R"({"components":{)";
         for (int i = 0; i < 5; ++i) {
           std::string bottom =
               i < 4 ? R"({"use":"D)" + std::to_string(i + 1) + R"("})" : std::string("{}");
           text += std::string(i ? "," : "") + R"("D)" + std::to_string(i) + R"(":)" +
                   repeat(R"({"children":[)", 59) + bottom + repeat("]}", 59);
         }
         return text + "}}";
       }(),
       "D0", "D0 would make more than 10000 objects or nest more than 256 levels", 0},
      {"AValueNestedAsALongListIsDescribedNotDumped",
       R"({"components":{"A":{"children":[{"name":"x","pos":)" + repeat("[", 200000) +
           repeat("]", 200000) + "}]}}}",
       "A", "\"pos\" must be two numbers, not a list of 1 entries nested more than 16 levels", 2},
      {"AnAnchorOfNestedListsIsNotCopied",
       R"({"components":{"A":{"children":[{"name":"x","anchor":[)" + repeat("[", 200000) +
           repeat("]", 200000) + R"(,"top"]}]}}})",
       "A", "\"anchor\" must be \"stretch\", \"center\" or [horizontal, vertical], not a list", 2},
      {"ALongValueIsQuotedShort",
       R"({"components":{"A":{"children":[{"name":"x","pos":[)" + repeat("1,", 100000) + "1]}]}}}",
       "A", "\"pos\" must be two numbers, not [1,1,1,", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    auto tree = make(c.package, c.component, c.name);
    EXPECT_EQ(timesLogged(c.error), 1) << c.error;
    EXPECT_EQ(errorCount(), 1);
    EXPECT_LT(longestError(), 400u) << "an error quotes a bounded excerpt";
    if (c.levels == 0) {
      EXPECT_EQ(tree, nullptr);
    } else {
      ASSERT_NE(tree, nullptr);
      EXPECT_EQ(levelsBelow(tree.get()), c.levels);
    }
  }
}

TEST_F(LoadDepthUi, CopiesWithinTheBudgetStillBuild) {
  // 1 + 4 + 16 + 64 + 256 objects, and the parts their kinds add.
  auto tree = make(useChain(5, 4), "C0");
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(errorCount(), 0);
  EXPECT_EQ(levelsBelow(tree.get()), 5);
}

TEST_F(LoadDepthUi, TranslationsNestedPastTheLimitAreRefusedBeforeParsing) {
  const std::string entry = R"(<string key="开战">Fight</string>)";
  struct Case {
    const char* name;
    std::string xml;
    bool read;  ///< installed; otherwise refused with one error and the old strings kept
  } cases[] = {
      {"SixtyThousandDeep",
       "<strings>" + repeat("<a>", 60000) + repeat("</a>", 60000) + entry + "</strings>", false},
      // The parser reads a quote in a name as part of it, not as the start of a value.
      {"AQuoteInAnElementNameOpensNoValue",
       "<strings><a\">" + repeat("<a>", 100000) + entry + "</strings>", false},
      // A '>' inside a document type's internal subset does not end it.
      {"ADoctypeSubsetHidesNoElements",
       "<strings><!DOCTYPE x [ > <?y ]>" + repeat("<a>", 100000) + "?>" + entry + "</strings>",
       false},
      {"OneLevelPastTheLimit",
       "<strings>" + repeat("<a>", 64) + repeat("</a>", 64) + entry + "</strings>", false},
      {"AtTheLimit", "<strings>" + repeat("<a>", 63) + repeat("</a>", 63) + entry + "</strings>",
       true},
      {"TagsInCommentsQuotesAndCharacterDataOpenNothing",
       "<strings>" + entry + "<!-- " + repeat("<a>", 100) + " -->" + R"(<b t=")" +
           repeat("&gt;", 3) + R"(" u='>'/>)" + "<![CDATA[" + repeat("<a>", 100) + "]]>" +
           repeat("<c/>", 100) + "</strings>",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    ASSERT_TRUE(engine::Translations::install("<strings/>"));
    EXPECT_EQ(engine::Translations::install(c.xml), c.read);
    EXPECT_EQ(engine::Translations::translate("开战"), c.read ? "Fight" : "开战");
    EXPECT_EQ(errorCount(), c.read ? 0 : 1);
    if (!c.read) {
      EXPECT_TRUE(logged("translation strings nest elements more than 64 levels deep",
                         engine::LogLevel::Error));
    }
  }
}
