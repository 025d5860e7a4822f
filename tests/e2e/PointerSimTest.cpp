// Pointer lines in `sanguo sim` go where a finger's touch goes: the UI first (the story
// dialog over the start takes it), then the joystick's zone on the lower screen, then the
// scene's pointer hooks through the camera that renders; a selector aims at the screen
// point where an object shows. With them a script arms and throws the catapult by touch.
#include <gtest/gtest.h>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
const char* const CLOSE_DIALOG = "{\"t\":0.3,\"click\":\"剧情对话/对话结束按钮\"}\n";

SimRun run(const fs::path& dir, const std::string& script, double seconds) {
  writeFile(dir / "script.jsonl", script);
  return runSim({"--scene", "Game_1", "--seconds", std::to_string(seconds), "--save-dir",
                 (dir / "save").string(), "--script", (dir / "script.jsonl").string(), "--dump",
                 "士兵"});
}

Json unitAt(const SimRun& r, const std::string& path) {
  for (const Json& c : r.state["dump"]["士兵"]) {
    if (c["path"] == path) return c;
  }
  return {};
}
}  // namespace

TEST(PointerSim, AFingerOnTheLowerScreenWalksTheHeroOnceNoDialogTakesIt) {
  struct FingerCase {
    const char* name;
    const char* before;
    double walked;
  };
  const FingerCase cases[] = {{"the story dialog is open: the UI takes the touch", "", 0},
                              {"the dialog closed: a thumb on the joystick", CLOSE_DIALOG, 15}};
  for (const FingerCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = makeTempDir("pointer-walk");
    SimRun r = run(dir,
                   std::string(c.before) +
                       "{\"t\":0.5,\"pointer\":\"down\",\"at\":[375,1300]}\n"
                       "{\"t\":0.5,\"pointer\":\"drag\",\"at\":[375,1150]}\n"
                       "{\"t\":1.5,\"pointer\":\"up\",\"at\":[375,1150]}\n"
                       "{\"t\":2,\"pointer\":\"drag\",\"at\":[375,1150]}\n"
                       "{\"t\":2,\"pointer\":\"down\",\"at\":\"没有这个\"}\n",
                   2.5);
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    const Json hero = unitAt(r, "主角");
    ASSERT_FALSE(hero.is_null());
    EXPECT_NEAR(hero["position"][2].get<double>(), c.walked, 0.6) << "one second at 15 units/s";
    auto errors = logTexts(r, "error");
    ASSERT_EQ(errors.size(), 2u) << r.state["log"].dump(1);
    EXPECT_EQ(errors[0], "pointer: \"drag\" with no finger down");
    EXPECT_EQ(errors[1], "pointer: nothing matches 没有这个");
    fs::remove_all(dir);
  }
}

TEST(PointerSim, AScriptArmsTheCatapultAtItsSpotAndThrowsItAtTheCampByTouch) {
  fs::path dir = makeTempDir("pointer-catapult");
  SimRun r = run(dir,
                 std::string(CLOSE_DIALOG) +
                     "{\"t\":0.5,\"walk_to\":\"投石车触发器\",\"within\":0.5}\n"
                     "{\"t\":3,\"ad\":\"finish\"}\n"
                     "{\"t\":5,\"hold\":true}\n"
                     "{\"t\":5,\"pointer\":\"down\",\"at\":\"敌方人工智能\"}\n"
                     "{\"t\":5.1,\"pointer\":\"drag\",\"at\":[375,700]}\n"
                     "{\"t\":5.2,\"pointer\":\"up\",\"at\":\"统计敌人数量\"}\n",
                 10.5);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_TRUE(logTexts(r, "error").empty()) << r.state["log"].dump(1);
  std::vector<double> thrown, hits;
  for (const Json& line : r.state["log"]) {
    const std::string text = line["text"];
    if (text.rfind("初始位置::::::", 0) == 0) thrown.push_back(line["time"]);
    if (text.rfind("投石车打中 敌兵", 0) == 0) hits.push_back(line["time"]);
  }
  // The spot's offer asked for a video (the catapult's cool-down runs from the start), and
  // the one watched armed it.
  ASSERT_EQ(thrown.size(), 1u);
  ASSERT_EQ(hits.size(), 5u) << "every unit of the camp stands within 10 of its middle";
  for (double t : hits) EXPECT_NEAR(t - thrown[0], 3.0, 2.0 / 60);
  EXPECT_EQ(r.state["GameGlobal"]["投石车已启动"], false);
  fs::remove_all(dir);
}
