// `sanguo sim` presses UI nodes by path; a path that names nothing is an error and the run
// goes on.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;

namespace {
// Looks for text anywhere inside a line, so a log message may carry more before or after the
// expected part.
bool anyContains(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}
}  // namespace

TEST(UiCommands, PathsThatNameNothingAreLoggedAndTheRunGoesOn) {
  fs::path dir = makeTempDir("ui-script");
  // The four commands cover a missing node in a known panel, a missing panel, a hidden node and a
  // visible node with no handler. All fall before the 0.5 s end of the run, and each later one
  // also shows that the earlier error did not stop the script.
  writeFile(dir / "script.jsonl",
            "{\"t\":0.1,\"click\":\"UI_Game/没有这个\"}\n"
            "{\"t\":0.2,\"touch_down\":\"没有界面/开战按钮\"}\n"
            "{\"t\":0.3,\"click\":\"UI_Game/开战按钮\"}\n"
            "{\"t\":0.4,\"click\":\"UI_Game/金票数量文本\"}\n");
  SimRun run = runSim({"--seconds", "0.5", "--save-dir", makeTempDir("save").string(), "--script",
                       (dir / "script.jsonl").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto errors = logTexts(run, "error");
  EXPECT_TRUE(anyContains(errors, "click: no UI at UI_Game/没有这个"));
  EXPECT_TRUE(anyContains(errors, "touch_down: no UI at 没有界面/开战按钮"));
  EXPECT_TRUE(anyContains(errors, "click: UI_Game/开战按钮 is hidden"))
      << "the battle button is hidden until the hero stands at the line";
  // The three messages above account for all three errors, so the fourth click must have logged
  // nothing.
  EXPECT_EQ(errors.size(), 3u) << "a visible node with nothing bound clicks quietly";
}

// The path has to be a string. The number 5 makes the script itself invalid, which ends the run
// with code 2, unlike a well-formed path that matches nothing and is only logged.
TEST(UiCommands, AClickWithoutAPathIsABadScript) {
  fs::path dir = makeTempDir("ui-script");
  writeFile(dir / "script.jsonl", "{\"t\":0,\"click\":5}\n");
  SimRun run = runSim({"--frames", "1", "--save-dir", (dir / "save").string(), "--script",
                       (dir / "script.jsonl").string()});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.errors.find("takes a UI path"), std::string::npos) << run.errors;
}
