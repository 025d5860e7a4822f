// Game_1 played through its three small stages into Game_2 by the real `sanguo sim`, on a
// thumb's inputs alone: the main city built, each small stage's camp beaten and its enemy
// barracks held until taken, the gate walked through after each, the carriage interlude
// sat out, and the last gate leading into the next scene. A hero who strikes hard and is
// hard to kill (an asset overlay) keeps the fights short; the stages, their camps, barracks
// and gates are the shipped ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
const char* const GATE = "小关卡触发";
const char* const HERO = "主角 士兵";
const char* const CITY = "建筑[_建筑类型=主城]";
constexpr double SAMPLE = 0.1;     ///< seconds between trace samples
constexpr double INTERLUDE = 3.0;  ///< Game_1's gate's 间隔时间

// Each phase starts once the one before has had time to finish. The gate is walked through
// from the stones in front of it; the thumb lets go while the interlude hides the hero.
const Phase PLAY[] = {
    {0.5, R"("walk_to":"树1","within":0.5)"},
    {1.5, R"("walk_to":"树2","within":0.5)"},
    {2.5, R"("walk_to":"树3","within":0.5)"},
    {3.5, R"("walk_to":"建筑[_建筑类型=主城] 建筑触发器","within":0.3)"},
    // The first small stage: its camp, its barracks, the gate.
    {7.0, R"("walk_to":"敌营1","within":2)"},
    {20.0, R"("walk_to":"敌方兵营1","within":0.3)"},
    {32.0, R"("walk_to":"小关卡触发/门前","within":0.3)"},
    {33.5, R"("joystick":[0,1])"},
    {34.5, R"("release":true)"},
    // The second: a camp only, on the far bank west of the bridge.
    {40.0, R"("walk_to":"小桥","within":1)"},
    {42.5, R"("walk_to":"敌营2","within":2)"},
    {51.0, R"("walk_to":"小关卡触发/门前","within":0.3)"},
    {52.5, R"("joystick":[0,1])"},
    {53.5, R"("release":true)"},
    // The third: a harder camp and a barracks; its gate leads out of the scene.
    {59.0, R"("walk_to":"敌营3","within":2)"},
    {74.0, R"("walk_to":"敌方兵营3","within":0.3)"},
    {88.0, R"("walk_to":"小关卡触发/门前","within":0.3)"},
    {89.5, R"("joystick":[0,1])"},
    {90.5, R"("release":true)"},
};
constexpr double RUN_SECONDS = 96;

std::string script() {
  return scriptOf(PLAY);
}

/// The shipped hero, striking and enduring far beyond any camp.
void writeStrongHero(const fs::path& overrides) {
  writeHeroOverride(overrides, {{"攻击力", 1000}, {"生命值", 100000}});
}

const Json* first(const Json& dump, const char* selector) {
  const Json& list = dump[selector];
  return list.is_array() && !list.empty() ? &list[0] : nullptr;
}
}  // namespace

TEST(StagesE2E, Game1sThreeSmallStagesLeadIntoGame2WithTheTutorialDoneAndTheCityKept) {
  fs::path dir = makeTempDir("stages");
  writeFile(dir / "stages.jsonl", script());
  writeStrongHero(dir / "assets");
  SimRun run = runSim({"--scene",       "Game_1",
                       "--seconds",     std::to_string(RUN_SECONDS),
                       "--save-dir",    (dir / "save").string(),
                       "--assets",      (dir / "assets").string(),
                       "--script",      (dir / "stages.jsonl").string(),
                       "--trace-every", std::to_string(SAMPLE),
                       "--trace",       GATE,
                       "--trace",       HERO,
                       "--dump",        CITY,
                       "--dump",        GATE,
                       "--dump",        "主城/等级1 等级控制",
                       "--dump",        "主城/等级2 等级控制",
                       "--dump",        "主城/等级3 等级控制"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(logTexts(run, "error").empty()) << Json(logTexts(run, "error")).dump(1);

  // Game_1's gate, read while Game_1 lasts: its small stage, and whether the hero is shown.
  struct Moment {
    double time;
    int stage;
    bool heroShown;
    Json heroAt;
  };
  std::vector<Moment> game1;
  for (const Json& s : run.state["trace"]) {
    const Json* gate = first(s["dump"], GATE);
    const Json* hero = first(s["dump"], HERO);
    if (!gate || !hero || gate->at("fields").at("通关跳转场景") != "Game_2") continue;
    game1.push_back({s["time"].get<double>(), gate->at("fields").at("初始关卡索引").get<int>(),
                     hero->at("active").get<bool>(), hero->at("position")});
  }
  ASSERT_FALSE(game1.empty());

  // Each advance moves on one small stage, after an interlude of 间隔时间 with the hero
  // hidden; the third passage leaves the scene rather than advancing again.
  for (int stage : {1, 2}) {
    SCOPED_TRACE("small stage " + std::to_string(stage + 1));
    auto shown =
        std::find_if(game1.begin(), game1.end(), [&](const Moment& m) { return m.stage == stage; });
    ASSERT_NE(shown, game1.end()) << "never reached";
    EXPECT_TRUE(shown->heroShown) << "the hero comes back with the new small stage";
    for (int axis : {0, 2}) {
      EXPECT_NEAR(shown->heroAt[axis].get<double>(), 0.0, 1e-3) << "at his start, not steered";
    }
    auto hidden = std::find_if(std::make_reverse_iterator(shown), game1.rend(),
                               [](const Moment& m) { return m.heroShown; });
    ASSERT_NE(hidden, game1.rend());
    EXPECT_NEAR(shown->time - hidden->time, INTERLUDE, 2 * SAMPLE + 1e-6);
    EXPECT_EQ(hidden->stage, stage - 1);
  }
  EXPECT_EQ(game1.back().stage, 2);

  // Game_2 is running, on its own first small stage, with the main city's level carried in.
  EXPECT_EQ(run.state["scene"], "Game_2");
  const Json* gate2 = first(run.state["dump"], GATE);
  ASSERT_NE(gate2, nullptr);
  EXPECT_EQ(gate2->at("fields").at("初始关卡索引"), 0);
  const int cityLevel = run.state["GameGlobal"]["主城等级"].get<int>();
  EXPECT_GE(cityLevel, 1) << "the main city was built in Game_1";
  const Json* city = first(run.state["dump"], CITY);
  ASSERT_NE(city, nullptr);
  EXPECT_EQ(city->at("fields").at("当前等级"), cityLevel);
  // The carried city stands with its level's model, not as an unseen obstacle.
  const std::string level = "主城/等级" + std::to_string(cityLevel) + " 等级控制";
  const Json* control = first(run.state["dump"], level.c_str());
  ASSERT_NE(control, nullptr) << level;
  EXPECT_TRUE(control->at("active").get<bool>());
  EXPECT_FALSE(control->at("fields").at("当前建筑").is_null()) << control->dump();

  // The record was stored with the tutorial done and both captured generals (关羽 4,
  // 赵云 5) waiting.
  ASSERT_TRUE(run.state["store"].contains("PlayerData"));
  Json stored = Json::parse(run.state["store"]["PlayerData"].get<std::string>());
  EXPECT_EQ(stored["已完成新手引导"], true);
  const Json& waiting = stored["待解锁武将列表"];
  for (int general : {4, 5}) {
    EXPECT_NE(std::find(waiting.begin(), waiting.end(), Json(general)), waiting.end())
        << stored.dump();
  }
  fs::remove_all(dir);
}
