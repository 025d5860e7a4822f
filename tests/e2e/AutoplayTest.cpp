// `sanguo sim --autoplay`: the bot plays Game_1 from a new record through the tutorial, the
// base, the battles, the captures and the stage gates into Game_2, reporting each milestone
// in order on standard error; a milestone may end the run instead, it gives up with exit
// code 3 when its goal is out of reach, and one seed always plays the same game.
// tools/autoplay-seeds.py runs many seeds.
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
SimRun autoplay(const fs::path& dir, std::vector<std::string> extra) {
  std::vector<std::string> args = {"--autoplay", "--save-dir", (dir / "save").string()};
  args.insert(args.end(), extra.begin(), extra.end());
  return runSim(args);
}

/// The JSON lines of standard error: the milestones as they were written.
std::vector<Json> milestoneLines(const std::string& errors) {
  std::vector<Json> out;
  std::istringstream in(errors);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.front() == '{') out.push_back(Json::parse(line));
  }
  return out;
}

/// Where the first milestone that has every key and value of `want` stands; -1 if none.
long indexOf(const std::vector<Json>& events, const Json& want) {
  for (std::size_t i = 0; i < events.size(); ++i) {
    bool all = true;
    for (const auto& [k, v] : want.items()) all = all && events[i].value(k, Json()) == v;
    if (all) return static_cast<long>(i);
  }
  return -1;
}
}  // namespace

TEST(Autoplay, PlaysGame1FromANewRecordIntoGame2InOrder) {
  fs::path dir = makeTempDir("autoplay");
  SimRun r = autoplay(dir, {"--seed", "1"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::vector<Json> events = milestoneLines(r.errors);
  ASSERT_FALSE(events.empty()) << r.errors;
  EXPECT_EQ(Json(events), r.state["autoplay"]["milestones"]) << "stderr and the state agree";
  EXPECT_EQ(r.state["autoplay"]["reached"], true);

  // Each row must come after the one above it: the road of a new player.
  const Json road[] = {
      {{"event", "scene"}, {"scene", "Game_1"}},
      {{"event", "tutorial"}, {"step", 0}},
      {{"event", "level"}, {"building", "主城"}, {"level", 1}},
      {{"event", "general"}, {"building", "步兵兵营"}},
      {{"event", "level"}, {"building", "步兵兵营"}, {"level", 1}},
      {{"event", "tutorial"}, {"step", 4}},
      {{"event", "battle"}},
      {{"event", "battle_won"}},
      {{"event", "capture"}, {"barracks", "敌方兵营1"}},
      {{"event", "stage"}, {"stage", 1}},
      {{"event", "stage"}, {"stage", 2}},
      {{"event", "capture"}, {"barracks", "敌方兵营3"}},
      {{"event", "stage"}, {"scene", "Game_2"}},
      {{"event", "scene"}, {"scene", "Game_2"}},
      {{"event", "reached"}, {"goal", "Game_2"}},
  };
  long last = -1;
  for (const Json& step : road) {
    long at = indexOf(events, step);
    ASSERT_GE(at, 0) << "missing " << step.dump() << " in " << Json(events).dump(1);
    EXPECT_GT(at, last) << step.dump() << " out of order in " << Json(events).dump(1);
    last = at;
  }
  for (int step = 0; step < 6; ++step) {
    EXPECT_GE(indexOf(events, {{"event", "tutorial"}, {"step", step}}), 0) << "tutorial " << step;
  }
  double prev = 0;
  for (const Json& e : events) {
    EXPECT_GE(e["t"].get<double>(), prev) << "times only grow: " << e.dump();
    prev = e["t"].get<double>();
  }
  // The scene is tuned for about six minutes of the bot (a new player takes some two and a
  // half times as long): much quicker and the content lost a step, much slower and a road
  // of the game got longer or broke.
  EXPECT_GE(events.back()["t"].get<double>(), 270.0);
  EXPECT_LT(events.back()["t"].get<double>(), 540.0);
  // Fair on the way: the army is never wiped out twice running, and the player always has
  // something to do.
  bool wipedBefore = false;
  for (const Json& e : events) {
    EXPECT_NE(e["event"], "idle") << e.dump();
    if (e["event"] == "battle_won") wipedBefore = false;
    if (e["event"] != "battle_lost") continue;
    bool wiped = e["soldiers_left"] == 0;
    EXPECT_FALSE(wiped && wipedBefore) << "wiped out twice in a row: " << e.dump();
    wipedBefore = wiped;
  }
  // The gate saved the record: the tutorial is over and the captured general waits.
  EXPECT_EQ(r.state["PlayerData"]["已完成新手引导"], true) << r.state["PlayerData"];
  EXPECT_FALSE(r.state["PlayerData"]["待解锁武将列表"].empty()) << r.state["PlayerData"];
  EXPECT_TRUE(logTexts(r, "error").empty()) << r.state["log"].dump(1);
  fs::remove_all(dir);
}

TEST(Autoplay, PlaysTheWholeCampaignFromANewRecordToTheEnding) {
  fs::path dir = makeTempDir("autoplay-campaign");
  SimRun r = autoplay(dir, {"--seed", "2", "--until", "Ending", "--seconds", "3000"});
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  std::vector<Json> events = milestoneLines(r.errors);
  std::vector<std::string> scenes;
  std::map<std::string, int> gates, captures;
  for (const Json& e : events) {
    if (e["event"] == "scene") scenes.push_back(e["scene"]);
    if (scenes.empty()) continue;
    gates[scenes.back()] += e["event"] == "stage";
    captures[scenes.back()] += e["event"] == "capture";
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"Game_1", "Game_2", "Game_3", "Ending"}));
  for (const char* scene : {"Game_1", "Game_2", "Game_3"}) {
    EXPECT_EQ(gates[scene], 3) << scene << ": three small stages, each gate walked through";
    EXPECT_GE(captures[scene], 2) << scene << ": its generals captured";
  }
  EXPECT_FALSE(r.state["store"].contains("Progress"))
      << "a won campaign leaves nothing to continue";
  EXPECT_TRUE(logTexts(r, "error").empty()) << r.state["log"].dump(1);
  fs::remove_all(dir);
}

TEST(Autoplay, AMilestoneEndsTheRunAndAGoalOutOfReachGivesUp) {
  struct Row {
    std::vector<std::string> args;
    int exitCode;
    Json last;  ///< keys and values of the last milestone
  };
  const Row rows[] = {
      {{"--until-event", "capture"}, 0, {{"event", "reached"}, {"goal", "capture"}}},
      {{"--until-event", "battle_won"}, 0, {{"event", "reached"}, {"goal", "battle_won"}}},
      {{"--until", "NoSuchScene", "--seconds", "20"}, 3, {{"event", "gave_up"}, {"t", 20.0}}},
  };
  for (const Row& row : rows) {
    fs::path dir = makeTempDir("autoplay-goal");
    SimRun r = autoplay(dir, row.args);
    std::string trace = row.args.front() + " " + row.args[1];
    ASSERT_EQ(r.exitCode, row.exitCode) << trace << r.errors;
    std::vector<Json> events = milestoneLines(r.errors);
    ASSERT_FALSE(events.empty()) << trace;
    EXPECT_EQ(indexOf(events, row.last), static_cast<long>(events.size()) - 1)
        << trace << Json(events).dump(1);
    EXPECT_EQ(r.state["autoplay"]["reached"], row.exitCode == 0) << trace;
    fs::remove_all(dir);
  }
}

TEST(Autoplay, TheSameSeedPlaysTheSameGame) {
  fs::path a = makeTempDir("autoplay-a"), b = makeTempDir("autoplay-b");
  SimRun first = autoplay(a, {"--seconds", "60", "--seed", "3"});
  SimRun second = autoplay(b, {"--seconds", "60", "--seed", "3"});
  ASSERT_EQ(first.exitCode, 3) << first.errors;
  ASSERT_EQ(second.exitCode, 3) << second.errors;
  EXPECT_EQ(first.state["autoplay"], second.state["autoplay"]);
  EXPECT_EQ(first.state["GameGlobal"], second.state["GameGlobal"]);
  EXPECT_EQ(first.state["PlayerData"], second.state["PlayerData"]);
  fs::remove_all(a);
  fs::remove_all(b);
}

TEST(Autoplay, ArgumentsThatCannotMakeABotRunExitWithTwo) {
  fs::path dir = makeTempDir("autoplay-args");
  fs::path script = dir / "s.jsonl";
  writeFile(script, "{\"t\":0,\"wait\":true}\n");
  const std::vector<std::string> rows[] = {
      {"--autoplay", "--script", script.string()},  // one player at a time
      {"--autoplay", "--soak"},
      {"--until", "Game_2"},  // a goal without the bot
      {"--until-event", "capture"},
  };
  for (const auto& args : rows) {
    std::vector<std::string> full = args;
    full.insert(full.end(), {"--save-dir", (dir / "save").string()});
    SimRun r = runSim(full);
    std::string line;
    for (const auto& a : args) line += a + " ";
    EXPECT_EQ(r.exitCode, 2) << line << r.errors;
  }
  fs::remove_all(dir);
}
