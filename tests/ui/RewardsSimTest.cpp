// The rewarded offers in the shipped scenes, run by `sanguo sim`: one adapter whichever scene
// the run starts in, the mount offer under each fixed host outcome, and an airdrop from the
// offer to the gold of its claim.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Runs the simulator in a fresh temporary directory, so no run sees the save of another. The extra
// arguments follow the dump list, so they have to begin with an option, or they would join that
// list. A second --dump among them adds to the first, which the airdrop test relies on.
SimRun play(const std::vector<std::string>& extra, const std::string& script) {
  fs::path dir = makeTempDir("rewards-sim");
  writeFile(dir / "script.jsonl", script);
  std::vector<std::string> args{"--save-dir", (dir / "save").string(),
                                "--script",   (dir / "script.jsonl").string(),
                                "--dump",     "AdManager",
                                "主角"};
  args.insert(args.end(), extra.begin(), extra.end());
  return runSim(args);
}

// The reference points into run.state, so run must outlive it. When no dumped component is a 士兵
// the result is a constant null, and looking up a field in that throws instead of passing.
const Json& heroUnit(const SimRun& run) {
  for (const Json& c : run.state["dump"]["主角"]) {
    if (c["type"] == "士兵") return c["fields"];
  }
  static const Json none;
  return none;
}

// PlayerData is JSON text inside the JSON state, hence the second parse. With nothing stored the
// result is null, so comparing one of its fields with a number fails the test.
Json storedRecord(const SimRun& run) {
  if (!run.state["store"].contains("PlayerData")) return Json();
  return Json::parse(run.state["store"]["PlayerData"].get<std::string>());
}

int hostCalls(const SimRun& run, const std::string& op) {
  int n = 0;
  for (const Json& c : run.state["ads"]) n += c["op"] == op;
  return n;
}

// The second row passes through two scenes and the host calls are counted over the whole run, so
// an adapter that set itself up again on arrival would turn a 1 into a 2.
TEST(RewardsSim, EverySceneHasOneAdapterWhereverTheRunStarts) {
  struct Row {
    const char* name;
    std::vector<std::string> args;
    std::string script;
  };
  const Row rows[] = {
      {"the first scene alone", {"--scene", "Game_1", "--seconds", "1"}, ""},
      {"from the title screen into the first scene",
       {"--scene", "Login", "--seconds", "1.5"},
       "{\"t\":0.2,\"click\":\"UI_Login/开始游戏按钮\"}\n"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SimRun run = play(row.args, row.script);
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.state["scene"], "Game_1");
    ASSERT_EQ(run.state["dump"]["AdManager"].size(), 1u);
    EXPECT_EQ(run.state["dump"]["AdManager"][0]["fields"]["subscribers"], 3) << "the HUD's three";
    EXPECT_EQ(hostCalls(run, "systemInfo"), 1);
    EXPECT_EQ(hostCalls(run, "createRewardedVideo"), 1);
    EXPECT_EQ(logTexts(run, "error"), std::vector<std::string>{});
  }
}

TEST(RewardsSim, TheMountOfferUnderEachHostOutcome) {
  struct Row {
    const char* mode;
    bool rides;
    int viewsLeft;
    double gameSeconds;  ///< the run is 40 s on the simulator's clock
  };
  const Row rows[] = {
      {"finish", true, 2, 35},                                  // the 5 s video
      {"close_early", false, 3, 38},                            // closed after 2 s
      {"fail", false, 3, 40},        {"silent", false, 3, 10},  // resumed after 30 s
      {"off", true, 2, 40},                                     // granted at once
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.mode);
    // The offer is clicked at 1 s, so even the silent host's 30 s wait ends at about 31 s, inside
    // the run.
    SimRun run =
        play({"--ads", row.mode, "--seconds", "40"}, "{\"t\":1,\"click\":\"UI_Game/坐骑商务\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(heroUnit(run)["ridingState"], row.rides);
    EXPECT_EQ(storedRecord(run)["坐骑视频观看次数"], row.viewsLeft);
    // The game's clock stops during a pause, so the missing seconds measure how long the offer
    // held the game.
    EXPECT_NEAR(run.state["time"].get<double>(), row.gameSeconds, 0.1);
    EXPECT_EQ(hostCalls(run, "show") > 0, std::string(row.mode) != "off");
  }
}

TEST(RewardsSim, AnAirdropFromTheOfferToTheGoldOfItsClaim) {
  struct Row {
    const char* button;
    int gold;
  };
  for (const Row& row : {Row{"正常领取", 10}, Row{"高级领取", 20}}) {
    SCOPED_TRACE(row.button);
    // The click at 1 s leaves time for a 5 s video before the walk at 10 s, and the run goes on
    // for 10 s after the claim.
    SimRun run = play({"--ads", "finish", "--seconds", "24", "--dump", "空投", "场景控制"},
                      "{\"t\":1,\"click\":\"UI_Game/空投商务\"}\n"
                      "{\"t\":10,\"walk_to\":\"空投\",\"within\":0.5}\n"
                      "{\"t\":14,\"click\":\"UI_Game/" +
                          std::string(row.button) + "\"}\n");
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.state["dump"]["空投"].size(), 0u) << "the claimed crate is gone";
    EXPECT_EQ(heroUnit(run)["金币"], row.gold);
    EXPECT_EQ(hostCalls(run, "createBanner"), 1) << "the supply pop-up's banner";
    EXPECT_EQ(hostCalls(run, "createCustom"), 2) << "and its pair";
    EXPECT_EQ(logTexts(run, "error"), std::vector<std::string>{});
  }
}

}  // namespace
