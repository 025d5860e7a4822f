// A scene's progress through `sanguo sim`: a run stopped (or killed) in the middle of Game_1
// comes back with --continue exactly where it was, and progress that is damaged, from
// another version, names a scene that is gone or an object that is gone never blocks a start.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
Json progressOf(const SimRun& run) {
  const Json& store = run.state["store"];
  if (!store.contains("Progress")) return Json();
  return Json::parse(store["Progress"].get<std::string>(), nullptr, false);
}

std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeStore(const fs::path& saveDir, const std::string& progress) {
  Json store;
  store["Progress"] = progress;
  writeFile(saveDir / "store.json", store.dump());
}

int 活着的士兵(const Json& progress) {
  int n = 0;
  for (const auto& [path, count] : progress["soldiers"].items()) n += count.get<int>();
  return n;
}

std::vector<std::string> errorsAbout(const SimRun& run, const std::string& word) {
  std::vector<std::string> out;
  for (const auto& e : logTexts(run, "error"))
    if (e.find(word) != std::string::npos) out.push_back(e);
  return out;
}

/// The state a continued run starts in, one frame after it came back.
SimRun continued(const fs::path& save) {
  return runSim({"--continue", "--frames", "1", "--save-dir", save.string(), "--dump",
                 "建筑[_建筑类型=主城]", "--dump", "Hero 士兵", "--dump", "小关卡触发"});
}
}  // namespace

TEST(Progress, AStoppedGameContinuesWithItsStageLevelsPaymentsStoresSoldiersAndGoods) {
  fs::path save = makeTempDir("progress");
  // The bot plays a new record for a while: by then the main city has its second level, a
  // barracks is part paid, soldiers stand in the staging area and the second small stage
  // is on.
  SimRun first = runSim({"--autoplay", "--seconds", "160", "--save-dir", save.string()});
  ASSERT_EQ(first.exitCode, 3) << "the bot gives up at the time limit, mid-scene";
  Json stored = progressOf(first);
  ASSERT_TRUE(stored.is_object());
  ASSERT_EQ(stored["scene"], "Game_1");
  ASSERT_EQ(stored["stage"]["小关卡触发"], 1);
  ASSERT_EQ(stored["buildings"]["主城"]["level"], 2);
  const Json& barracks = stored["buildings"]["步兵兵营"];
  ASSERT_GT(barracks["gold"].get<int>(), 0) << barracks.dump();
  ASSERT_GT(活着的士兵(stored), 0);
  ASSERT_GT(stored["hero"]["gold"].get<int>() + stored["hero"]["food"].get<int>(), 0);

  SimRun next = continued(save);
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(next.state["scene"], "Game_1");
  EXPECT_TRUE(logTexts(next, "error").empty()) << next.state["log"].dump();
  // Gathered again from the restored scene, the progress reads the same in every part.
  Json again = progressOf(next);
  for (const auto& [key, value] : stored.items()) EXPECT_EQ(again[key], value) << key;
  const Json& city = next.state["dump"]["建筑[_建筑类型=主城]"][0]["fields"];
  EXPECT_EQ(city["当前等级"], 2);
  EXPECT_EQ(next.state["GameGlobal"]["主城等级"], 2);
  const Json& hero = next.state["dump"]["Hero 士兵"][0]["fields"];
  EXPECT_EQ(hero["金币"], stored["hero"]["gold"]);
  EXPECT_EQ(hero["食物"], stored["hero"]["food"]);
  EXPECT_EQ(next.state["dump"]["小关卡触发"][0]["fields"]["初始关卡索引"], 1);
  // The record is the one the first run left: continuing costs no general.
  EXPECT_EQ(next.state["store"]["PlayerData"], first.state["store"]["PlayerData"]);
}

TEST(Progress, AKilledGameContinuesFromItsLastSave) {
  fs::path save = makeTempDir("progress-kill");
  const std::string dir = save.string();
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    execl(SANGUO_BINARY, SANGUO_BINARY, "sim", "--autoplay", "--until", "Ending", "--seconds",
          "3000", "--save-dir", dir.c_str(), "--out", "/dev/null", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Killed a moment after its first saved progress, with no chance to save at a stop: what
  // stands is what the game saved last.
  Json store;
  for (int i = 0; i < 600 && !store.contains("Progress"); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    store = Json::parse(slurp(save / "store.json"), nullptr, false);
    if (!store.is_object()) store = Json::object();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before the kill";
  store = Json::parse(slurp(save / "store.json"), nullptr, false);
  ASSERT_TRUE(store.is_object() && store.contains("Progress")) << "nothing saved";
  Json stored = Json::parse(store["Progress"].get<std::string>());

  SimRun next = continued(save);
  ASSERT_EQ(next.exitCode, 0) << next.errors;
  EXPECT_EQ(next.state["scene"], stored["scene"]);
  Json again = progressOf(next);
  for (const auto& [key, value] : stored.items()) EXPECT_EQ(again[key], value) << key;
}

TEST(Progress, BadProgressIsKeptAsideAndTheSceneStartsFresh) {
  struct Case {
    const char* what;
    std::string text;
  };
  const Case cases[] = {
      {"damaged", R"({"version":1,"scene":"Game_1","buildings":)"},
      {"another version", R"({"version":0,"scene":"Game_1","buildings":{"主城":{"level":2}}})"},
      {"a scene that is gone", R"({"version":1,"scene":"Game_9","stage":{}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path save = makeTempDir("progress-bad");
    writeStore(save, c.text);
    SimRun run = continued(save);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.state["scene"], "Game_1");
    EXPECT_EQ(run.state["store"]["Progress.bad"], c.text);
    EXPECT_EQ(errorsAbout(run, "Progress").size(), 1u) << run.state["log"].dump();
    EXPECT_FALSE(run.state["store"].contains("Progress"));
    EXPECT_EQ(run.state["dump"]["建筑[_建筑类型=主城]"][0]["fields"]["当前等级"], 0);
  }
}

TEST(Progress, AnObjectThatIsGoneIsSkippedWithOneErrorAndTheRestComesBack) {
  fs::path save = makeTempDir("progress-stale");
  writeStore(save, R"({"version":1,"scene":"Game_1",)"
                   R"("buildings":{"拆掉的塔":{"level":2},"主城":{"level":1,"gold":3}},)"
                   R"("captured":["小关卡9/敌方兵营9"]})");
  SimRun run = continued(save);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto errors = errorsAbout(run, "Progress");
  ASSERT_EQ(errors.size(), 2u) << run.state["log"].dump();
  EXPECT_NE(errors[0].find("拆掉的塔"), std::string::npos);
  EXPECT_NE(errors[1].find("小关卡9/敌方兵营9"), std::string::npos);
  Json again = progressOf(run);
  EXPECT_EQ(again["buildings"]["主城"]["level"], 1);
  EXPECT_EQ(again["buildings"]["主城"]["gold"], 3);
}

TEST(Progress, ContinueWithNothingStoredStartsTheNamedScene) {
  fs::path save = makeTempDir("progress-none");
  SimRun run = continued(save);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_EQ(run.state["scene"], "Game_1");
  EXPECT_TRUE(logTexts(run, "error").empty());
  EXPECT_FALSE(run.state["store"].contains("Progress")) << "a fresh scene is not worth a write";
}
