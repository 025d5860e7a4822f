// `sanguo sim --scene Login`: the title screen run headless, its start button pressed by
// path as a script presses the HUD's, through to the first game scene and its story dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;

namespace {
std::vector<std::string> screenNames(const SimRun& run) {
  std::vector<std::string> names;
  for (const auto& tree : run.state["ui"]) names.push_back(tree["name"].get<std::string>());
  return names;
}

/// The title screen, tapped through to the game after `lines` more script lines.
SimRun runFromTitle(const std::string& lines, const std::string& seconds) {
  fs::path dir = makeTempDir("login-script");
  writeFile(dir / "script.jsonl", "{\"t\":0.1,\"click\":\"UI_Login/开始游戏按钮\"}\n" + lines);
  return runSim({"--scene", "Login", "--seconds", seconds, "--save-dir",
                 makeTempDir("save").string(), "--script", (dir / "script.jsonl").string()});
}
}  // namespace

TEST(LoginSim, TheStartButtonLeadsToTheFirstSceneWhoseDialogClosesForGood) {
  struct Row {
    const char* what;
    std::string lines;
    std::vector<std::string> screens;
  };
  const Row rows[] = {
      {"the dialog opens over the HUD", "", {"UI_Game", "剧情对话"}},
      {"its end button removes it",
       "{\"t\":0.3,\"click\":\"剧情对话/对话结束按钮\"}\n",
       {"UI_Game"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    SimRun run = runFromTitle(row.lines, "1");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.state["scene"], "Game_1");
    EXPECT_EQ(screenNames(run), row.screens);
    EXPECT_EQ(logTexts(run, "error"), std::vector<std::string>{});
  }
}

TEST(LoginSim, TheTitleScreenAloneStartsNoGame) {
  SimRun run =
      runSim({"--scene", "Login", "--seconds", "1", "--save-dir", makeTempDir("save").string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["scene"], "Login");
  EXPECT_EQ(screenNames(run), std::vector<std::string>{"UI_Login"});
  EXPECT_TRUE(run.state["store"].empty()) << "no record before the game starts";
  EXPECT_EQ(logTexts(run, "error"), std::vector<std::string>{});
}
