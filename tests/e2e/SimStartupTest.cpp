// `sanguo sim` from the outside: first and second start of Game_1, a broken design table
// laid over the shipped one, a garbage player record, and scripts that are refused.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;

namespace {
// Compared as one whole string, so key order, spacing and number format all count. The two raw
// literals join into a single line with nothing between them.
const char* const NEW_RECORD =
    R"({"上一关击败武将":-1,"已解锁武将列表":[3],"待解锁武将列表":[],)"
    R"("坐骑视频观看次数":3,"拥有永久坐骑":false,"已完成新手引导":false})";

// Gives the position of the first line equal to text, or lines.size() when there is none, so "<
// size()" asserts presence and "== size()" absence. Whole lines are compared: "存在PlayerData" is
// also the tail of "不存在PlayerData", and a substring search would confuse the two.
std::size_t indexOf(const std::vector<std::string>& lines, const std::string& text) {
  return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), text) - lines.begin());
}

// The record goes in as a JSON string inside the store, so store.json itself stays well-formed
// even when playerData is not a record at all.
void writeStore(const fs::path& saveDir, const std::string& playerData) {
  nlohmann::json store;
  store["PlayerData"] = playerData;
  writeFile(saveDir / "store.json", store.dump());
}
}  // namespace

TEST(SimStartup, FirstRunStoresANewRecordAndSecondRunReadsItBack) {
  fs::path save = makeTempDir("save");
  SimRun first = runSim({"--scene", "Game_1", "--seconds", "1", "--save-dir", save.string()});
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  EXPECT_EQ(first.state["store"]["PlayerData"], NEW_RECORD);
  // One simulated second is 60 frames.
  EXPECT_EQ(first.state["frames"], 60);
  auto info = logTexts(first, "info");
  // The three positions prove an order: the missing record is noticed, then the current role is
  // initialised, then the tables finish loading.
  std::size_t absent = indexOf(info, "不存在PlayerData"),
              init = indexOf(info, "GameGlobal.当前角色.Init()"),
              tables = indexOf(info, "配置表加载成功");
  // Bounding the last position is enough: with absent < init < tables < size(), none of the three
  // can be the "not found" value.
  ASSERT_LT(tables, info.size());
  EXPECT_LT(absent, init);
  EXPECT_LT(init, tables);

  // The same save directory makes this a second start, so it may only be removed at the end of the
  // test.
  SimRun second = runSim({"--seconds", "1", "--save-dir", save.string()});
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  auto again = logTexts(second, "info");
  EXPECT_LT(indexOf(again, "存在PlayerData"), again.size());
  EXPECT_EQ(indexOf(again, "不存在PlayerData"), again.size());
  // Reading the record back must leave its text unchanged, not merely equivalent.
  EXPECT_EQ(second.state["store"]["PlayerData"], NEW_RECORD);
  fs::remove_all(save);
}

// The test lays a table with two faulty lines over the shipped one and expects a single error
// entry naming both, with the run still exiting 0.
TEST(SimStartup, BrokenTableLinesAreReportedTogetherAndGoodRowsLoad) {
  fs::path dir = makeTempDir("assets");
  writeFile(dir / "Data" / "生产配置表.txt",
            "//区域\t科技\t描述\t等级\t数值\t金币\t上限\t区域限制\t区域等级\n"
            "主城\t攻击力\t好\t1\t1.5\t100\t3\t主城\t1\n"
            "主城\t攻击力\t坏\tx\t1.5\t100\t3\t主城\t1\n"
            "\n"
            "主城\t攻击力\t好\t2\t2.5\t200\t3\t主城\t2\n"
            "主城\t攻击力\t短\t3\n");
  fs::path save = makeTempDir("save");
  SimRun run = runSim({"--frames", "1", "--save-dir", save.string(), "--assets", dir.string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  auto errors = logTexts(run, "error");
  // Both faults share one log entry; an entry per line would give two.
  ASSERT_EQ(errors.size(), 1u);
  const std::string& e = errors[0];
  auto third = e.find("Data/生产配置表.txt: 3----Exception:");
  auto sixth = e.find("Data/生产配置表.txt: 6----Exception:");
  // Position 0 means the entry opens with the first faulty line, with no text before it.
  EXPECT_EQ(third, 0u) << e;
  EXPECT_NE(sixth, std::string::npos) << e;
  EXPECT_LT(third, sixth);
  EXPECT_EQ(e.back(), '\n');
  // The success line must be absent once any line of a table was refused, although the run itself
  // goes on.
  EXPECT_EQ(indexOf(logTexts(run, "info"), "配置表加载成功"), logTexts(run, "info").size());
  fs::remove_all(dir);
  fs::remove_all(save);
}

// An unreadable record is not fatal: the run logs an error, moves the old text unchanged to
// "PlayerData.bad" and continues with the same record a first start would store.
TEST(SimStartup, GarbageRecordIsKeptAsideAndANewOneStarts) {
  fs::path save = makeTempDir("save");
  writeStore(save, "no record here");
  SimRun run = runSim({"--frames", "2", "--save-dir", save.string()});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_FALSE(logTexts(run, "error").empty());
  EXPECT_EQ(run.state["store"]["PlayerData.bad"], "no record here");
  EXPECT_EQ(run.state["store"]["PlayerData"], NEW_RECORD);
  fs::remove_all(save);
}

// Exit codes separate the causes: 2 for arguments or a script that cannot be accepted, 1 for a
// scene that cannot be found.
TEST(SimStartup, BadArgumentsAndScriptsStopBeforeTheFirstFrame) {
  fs::path dir = makeTempDir("script");
  struct Case {
    std::string script;
    std::string mustSay;
  };
  for (const Case& c :
       {Case{"{\"t\":1,\"wait\":true}\n{\"t\":2,\"jump\":true}\n", "line 2"},
        Case{"{\"t\":1,\"wait\":true\n", "line 1"}, Case{"{\"wait\":true}\n", "line 1"},
        Case{"\n{\"t\":-1,\"wait\":true}\n", "line 2"},
        Case{"{\"t\":1,\"wait\":true,\"extra\":1}\n", "line 1"}}) {
    // Each case overwrites the same script file, so the run has to come before the next turn of
    // the loop.
    writeFile(dir / "s.jsonl", c.script);
    SimRun run = runSim({"--frames", "1", "--save-dir", (dir / "save").string(), "--script",
                         (dir / "s.jsonl").string()});
    EXPECT_EQ(run.exitCode, 2) << c.script;
    EXPECT_NE(run.errors.find(c.mustSay), std::string::npos) << run.errors;
  }
  EXPECT_EQ(runSim({"--frames", "x"}).exitCode, 2);
  // Both options set the length of the run, and giving them together is refused even though each
  // is valid alone.
  EXPECT_EQ(runSim({"--frames", "1", "--seconds", "1"}).exitCode, 2);
  EXPECT_EQ(
      runSim({"--scene", "没有这个场景", "--frames", "1", "--save-dir", (dir / "save").string()})
          .exitCode,
      1);
  fs::remove_all(dir);
}

// Two selector forms are tried, a component type with field conditions and a plain object name.
// Each result is filed in the dump under the selector text exactly as it was passed.
TEST(SimStartup, DumpSelectorsPickComponentsAndScriptWaitsAreAccepted) {
  fs::path dir = makeTempDir("dump");
  writeFile(dir / "s.jsonl", "{\"t\":0.5,\"wait\":true}\n");
  SimRun run = runSim({"--seconds", "1", "--save-dir", (dir / "save").string(), "--script",
                       (dir / "s.jsonl").string(), "--dump",
                       "AudioSource[clip=Sound/背景音乐,loop=true]", "--dump", "背景音乐"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto& music = run.state["dump"]["AudioSource[clip=Sound/背景音乐,loop=true]"];
  // Exactly one match is required before music[0] is read.
  ASSERT_EQ(music.size(), 1u);
  EXPECT_EQ(music[0]["path"], "背景音乐");
  EXPECT_EQ(music[0]["fields"]["clip"], "Sound/背景音乐");
  EXPECT_FALSE(run.state["dump"]["背景音乐"].empty());
  EXPECT_EQ(run.state["GameGlobal"]["_backAudio"], "背景音乐");
  EXPECT_EQ(run.state["GameGlobal"]["金币最大值"], 50);
  fs::remove_all(dir);
}

TEST(SimStartup, TracesSampleTheirSelectorsThroughTheRunAndPanelsShowTheirTree) {
  // The hero held forward from 0.5 s to 1.5 s, a payment bar standing in the scene and one
  // under an object never shown, which has made no tree yet.
  fs::path dir = makeTempDir("trace");
  writeFile(dir / "assets" / "Scenes" / "迹.json", R"({"objects":[
    {"template":"Prefab/主角","name":"主角","fields":{"Hero":{"joystick":"摇杆"}}},
    {"name":"摇杆","components":[{"type":"Joystick","moveSpeed":15,"target":"主角",
      "onMove":[{"target":"主角","message":"摇杆移动"}],
      "onRelease":[{"target":"主角","message":"摇杆抬起"}]}]},
    {"name":"条","components":[{"type":"UIPanel","package":"Bar","component":"资源进度条"}]},
    {"name":"藏","active":false,"components":[
      {"type":"UIPanel","package":"Bar","component":"资源进度条"}]}]})");
  // The thumb pushes along +z for one second, from 0.5 s to 1.5 s.
  writeFile(dir / "s.jsonl", "{\"t\":0.5,\"joystick\":[0,1]}\n{\"t\":1.5,\"release\":true}\n");
  SimRun run =
      runSim({"--scene", "迹", "--seconds", "2", "--save-dir", (dir / "save").string(), "--assets",
              (dir / "assets").string(), "--script", (dir / "s.jsonl").string(), "--trace",
              "主角 士兵", "--trace-every", "0.5", "--dump", "条", "--dump", "藏"});
  // The never shown "藏" is dumped as well; this exit code is what shows that a panel without a
  // tree does not stop the run.
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  const auto& trace = run.state["trace"];
  // Two seconds sampled every 0.5 s give times 0, 0.5, 1, 1.5 and 2.
  ASSERT_EQ(trace.size(), 5u) << "the start and every half second after it";
  std::vector<double> z;
  for (std::size_t i = 0; i < trace.size(); ++i) {
    EXPECT_NEAR(trace[i]["time"].get<double>(), 0.5 * static_cast<double>(i), 1e-6);
    ASSERT_EQ(trace[i]["dump"]["主角 士兵"].size(), 1u);
    z.push_back(trace[i]["dump"]["主角 士兵"][0]["position"][2].get<double>());
  }
  EXPECT_NEAR(z[1], 0, 1e-3) << "still before the thumb";
  // z[2] is the sample at 1.0 s, after 0.5 s of movement: 0.5 * 15 = 7.5. The tolerance of 1
  // leaves room for starting up and for frame timing.
  EXPECT_NEAR(z[2], 7.5, 1) << "half a second at 15 units/s";
  // z[3] is taken at the release and z[4] half a second later; a hero still moving would have gone
  // another 7.5 units.
  EXPECT_NEAR(z[4], z[3], 0.5) << "let go at 1.5 s";
  const auto& bar = run.state["dump"]["条"];
  ASSERT_EQ(bar.size(), 1u);
  EXPECT_EQ(bar[0]["ui"]["kind"], "progress");
  const auto& children = bar[0]["ui"]["children"];
  EXPECT_TRUE(std::any_of(children.begin(), children.end(), [](const auto& c) {
    return c["name"] == "资源数量";
  })) << children.dump();
  fs::remove_all(dir);
}
