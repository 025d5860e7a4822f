#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/TextReader.h"

namespace {

std::vector<std::string> allLines(std::string text) {
  Common::TextReader reader(std::move(text));
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.push_back(*line);
  return lines;
}

TEST(TextReader, SplitsAtEveryKindOfLineEnd) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases = {
      {"", {}},
      {"a", {"a"}},
      {"a\nb\r\nc\rd", {"a", "b", "c", "d"}},
      // A final terminator ends the last line rather than starting an empty one.
      {"a\n", {"a"}},
      {"a\r\n", {"a"}},
      {"\n", {""}},
      // CR LF is one line end, LF CR is two.
      {"a\n\rb", {"a", "", "b"}},
      {"a\r\n\r\nb", {"a", "", "b"}},
      {"a\r\r", {"a", ""}},
      {"\xEF\xBB\xBF"
       "a\tb\n",
       {"a\tb"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(allLines(c.text), c.lines);
  }
}

}  // namespace
