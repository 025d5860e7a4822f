// The hero walks into Game_1's enemy camp on the joystick and lets go: he fights, falls
// (a lone hero does not outlast the camp), and is back at his start whole and empty-handed
// while his load lies as pickups where he fell. Run through the real `sanguo sim`.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
const char* const SCRIPT =
    "{\"t\":0.5,\"walk_to\":\"敌营1\",\"within\":2}\n"
    "{\"t\":20,\"release\":true}\n";

struct CampRun {
  SimRun run;
  fs::path dir;
};

CampRun runCamp(const fs::path& assetOverrides = {}) {
  CampRun c{{}, makeTempDir("camp")};
  writeFile(c.dir / "camp.jsonl", SCRIPT);
  std::vector<std::string> args{"--scene",    "Game_1",
                                "--seconds",  "30",
                                "--save-dir", (c.dir / "save").string(),
                                "--script",   (c.dir / "camp.jsonl").string(),
                                "--dump",     "士兵[_士兵类型=敌人]",
                                "--dump",     "主角",
                                "--dump",     "金钱",
                                "--dump",     "食物"};
  if (!assetOverrides.empty()) {
    args.push_back("--assets");
    args.push_back(assetOverrides.string());
  }
  c.run = runSim(args);
  return c;
}

const Json& heroBody(const Json& state) {
  for (const Json& c : state["dump"]["主角"]) {
    if (c["type"] == "士兵") return c["fields"];
  }
  static const Json none;
  return none;
}

bool heroFell(const SimRun& run) {
  for (const auto& line : logTexts(run, "info")) {
    if (line.rfind("主角阵亡", 0) == 0) return true;
  }
  return false;
}

void expectHomeWholeAndEmpty(const Json& state) {
  const Json& hero = heroBody(state);
  ASSERT_FALSE(hero.is_null());
  for (int axis : {0, 2}) {
    EXPECT_NEAR(hero["初始位置"][axis].get<double>(),
                state["dump"]["主角"][0]["position"][axis].get<double>(), 1e-3);
  }
  EXPECT_EQ(hero["生命值"], hero["最大生命值"]);
  EXPECT_EQ(hero["金币"], 0);
  EXPECT_EQ(hero["食物"], 0);
}

/// Pickups lying more than 20 units from the start, out by the camp.
int pickupsByTheCamp(const Json& list) {
  int n = 0;
  for (const Json& p : list) n += p["position"][2].get<double>() > 20;
  return n;
}
}  // namespace

TEST(CampE2E, TheHeroWhoWalksIntoTheCampHurtsItFallsAndComesBackWhole) {
  CampRun c = runCamp();
  ASSERT_EQ(c.run.exitCode, 0) << c.run.errors;
  EXPECT_TRUE(logTexts(c.run, "error").empty()) << c.run.state["log"].dump(1);
  const Json& enemies = c.run.state["dump"]["士兵[_士兵类型=敌人]"];
  ASSERT_FALSE(enemies.empty());
  bool hurt = false;
  for (const Json& e : enemies) {
    hurt |= e["fields"]["生命值"].get<double>() < e["fields"]["最大生命值"].get<double>();
  }
  EXPECT_TRUE(hurt) << "some enemy took a blow";
  ASSERT_TRUE(heroFell(c.run)) << "a lone hero does not outlast the camp";
  expectHomeWholeAndEmpty(c.run.state);
  fs::remove_all(c.dir);
}

TEST(CampE2E, AFallenHerosLoadLiesAsPickupsWhereHeFell) {
  // The same hero, sent in with a load in his packs.
  fs::path overrides = makeTempDir("camp-assets");
  writeHeroOverride(overrides, {{"金币", 12}, {"食物", 30}});

  CampRun c = runCamp(overrides);
  ASSERT_EQ(c.run.exitCode, 0) << c.run.errors;
  ASSERT_TRUE(heroFell(c.run)) << "a lone hero does not outlast the camp";
  expectHomeWholeAndEmpty(c.run.state);
  EXPECT_GE(pickupsByTheCamp(c.run.state["dump"]["金钱"]), 12);
  EXPECT_GE(pickupsByTheCamp(c.run.state["dump"]["食物"]), 30);
  fs::remove_all(c.dir);
  fs::remove_all(overrides);
}
