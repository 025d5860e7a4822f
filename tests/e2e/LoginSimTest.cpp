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

namespace {
/// The title over a store holding the record and a scene's progress, with these taps.
SimRun titleWithProgress(const std::string& lines) {
  fs::path save = makeTempDir("save");
  nlohmann::json store;
  store["PlayerData"] = R"({"上一关击败武将":-1,"已解锁武将列表":[3,4],"待解锁武将列表":[],)"
                        R"("坐骑视频观看次数":3,"拥有永久坐骑":false,"已完成新手引导":false})";
  store["Progress"] = R"({"version":1,"scene":"Game_1","buildings":{"主城":{"level":1}}})";
  writeFile(save / "store.json", store.dump());
  fs::path dir = makeTempDir("login-script");
  writeFile(dir / "script.jsonl", lines);
  return runSim({"--scene", "Login", "--seconds", "1", "--save-dir", save.string(), "--script",
                 (dir / "script.jsonl").string(), "--dump", "建筑[_建筑类型=主城]"});
}

int mainCityLevel(const SimRun& run) {
  const auto& found = run.state["dump"]["建筑[_建筑类型=主城]"];
  return found.empty() ? -1 : found[0]["fields"]["当前等级"].get<int>();
}
}  // namespace

TEST(LoginSim, StoredProgressIsContinuedOrClearedByANewGameAskedOnce) {
  SimRun resumed = titleWithProgress("{\"t\":0.1,\"click\":\"UI_Login/继续游戏按钮\"}\n");
  ASSERT_EQ(resumed.exitCode, 0) << resumed.errors;
  EXPECT_EQ(resumed.state["scene"], "Game_1");
  EXPECT_EQ(mainCityLevel(resumed), 1);

  SimRun asked = titleWithProgress("{\"t\":0.1,\"click\":\"UI_Login/开始游戏按钮\"}\n");
  ASSERT_EQ(asked.exitCode, 0) << asked.errors;
  EXPECT_EQ(asked.state["scene"], "Login") << "the first tap only asks";
  EXPECT_TRUE(asked.state["store"].contains("Progress"));

  SimRun fresh = titleWithProgress(
      "{\"t\":0.1,\"click\":\"UI_Login/开始游戏按钮\"}\n"
      "{\"t\":0.2,\"click\":\"UI_Login/开始游戏按钮\"}\n");
  ASSERT_EQ(fresh.exitCode, 0) << fresh.errors;
  EXPECT_EQ(fresh.state["scene"], "Game_1");
  EXPECT_EQ(mainCityLevel(fresh), 0);
  EXPECT_FALSE(fresh.state["store"].contains("Progress"));
  EXPECT_NE(fresh.state["store"]["PlayerData"].get<std::string>().find("[3,4]"), std::string::npos)
      << "the generals stay";
  for (const SimRun* run : {&resumed, &asked, &fresh})
    EXPECT_EQ(logTexts(*run, "error"), std::vector<std::string>{});
}
