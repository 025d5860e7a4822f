// The battle line by touch through the real `sanguo sim`: with the Fight button shown, a thumb
// put down low on the screen (where the button once stood) and dragged walks the hero and
// starts no battle; a tap on the button itself starts it. The road to the line is the one the
// economy run plays: trees, the main city, a general, food into the barracks.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

const Phase ROAD[] = {
    // The story dialog lies over the screen and takes every touch until it is closed.
    {0.3, R"("click":"剧情对话/对话结束按钮")"},
    {0.5, R"("walk_to":"树1","within":0.5)"},
    {2.0, R"("walk_to":"树2","within":0.5)"},
    {3.0, R"("walk_to":"树3","within":0.5)"},
    {4.0, R"("walk_to":"树4","within":0.5)"},
    {5.8, R"("walk_to":"树5","within":0.5)"},
    {6.8, R"("walk_to":"树6","within":0.5)"},
    {7.8, R"("walk_to":"建筑[_建筑类型=主城] 建筑触发器","within":0.3)"},
    {10.6, R"("walk_to":"新手金币","within":0.5)"},
    {11.5, R"("walk_to":"建筑[_建筑类型=步兵兵营] 建筑触发器","within":0.3)"},
    {13.0, R"("click":"UI_Game/张飞/选择按钮")"},
    {13.2, R"("joystick":[1,0])"},
    {13.5, R"("walk_to":"建筑[_建筑类型=步兵兵营] 建筑触发器","within":0.3)"},
    {17.0, R"("walk_to":"农田3","within":0.5)"},
    {18.5, R"("walk_to":"新手食物","within":0.5)"},
    {19.8, R"("walk_to":"建筑[_建筑类型=步兵兵营] 造兵触发器","within":0.3)"},
    {32.0, R"("walk_to":"开战点","within":0.5)"},
    {34.4, R"("hold":true)"},
};
const Phase DRAG[] = {
    // The old place of the button, low in the middle of the screen, then a drag toward the
    // bottom left: the joystick's zone takes it.
    {34.5, R"("pointer":"down","at":[375,1385])"},
    {34.6, R"("pointer":"drag","at":[300,1460])"},
    {35.6, R"("pointer":"up","at":[300,1460])"},
};
const Phase TAP[] = {
    {34.5, R"("pointer":"down","at":[375,558])"},
    {34.6, R"("pointer":"up","at":[375,558])"},
};

SimRun play(bool tap, double seconds) {
  fs::path dir = makeTempDir("fight-touch");
  std::vector<Phase> phases(std::begin(ROAD), std::end(ROAD));
  if (tap)
    phases.insert(phases.end(), std::begin(TAP), std::end(TAP));
  else
    phases.insert(phases.end(), std::begin(DRAG), std::end(DRAG));
  writeFile(dir / "road.jsonl", scriptOf(phases));
  SimRun run = runSim({"--scene", "Game_1", "--seconds", std::to_string(seconds), "--save-dir",
                       (dir / "save").string(), "--script", (dir / "road.jsonl").string(),
                       "--trace", "主角", "--trace", "HUD UIPanel", "--trace-every", "0.1"});
  fs::remove_all(dir);
  return run;
}

/// The first traced sample at or after a time.
const Json* sampleAt(const SimRun& run, double t) {
  for (const Json& s : run.state["trace"]) {
    if (s["time"].get<double>() >= t - 1e-6) return &s;
  }
  return nullptr;
}

bool fightButtonShown(const Json& sample) {
  const Json& panels = sample["dump"]["HUD UIPanel"];
  if (!panels.is_array() || panels.empty()) return false;
  // The battle line turns the button's controller to its page.
  const Json& pages = panels[0]["ui"]["controllers"];
  return pages.is_object() && pages.value("c4", 0) == 1;
}

}  // namespace

TEST(FightButtonTouch, ADragWhereTheButtonUsedToBeWalksAndATapOnItStartsTheBattle) {
  SimRun drag = play(false, 35.8);
  ASSERT_EQ(drag.exitCode, 0) << drag.errors;
  EXPECT_TRUE(logTexts(drag, "error").empty()) << Json(logTexts(drag, "error")).dump(1);
  const Json* before = sampleAt(drag, 34.4);
  const Json* after = sampleAt(drag, 35.5);
  ASSERT_TRUE(before && after);
  ASSERT_TRUE(fightButtonShown(*before)) << "the hero did not reach the battle line";
  const Json& from = (*before)["dump"]["主角"][0]["position"];
  const Json& to = (*after)["dump"]["主角"][0]["position"];
  const double walked = std::hypot(to[0].get<double>() - from[0].get<double>(),
                                   to[2].get<double>() - from[2].get<double>());
  EXPECT_GT(walked, 1.0) << "the thumb did not walk the hero";
  EXPECT_EQ(drag.state["GameGlobal"]["战斗中"], false) << "the drag started the battle";

  SimRun tapped = play(true, 35.0);
  ASSERT_EQ(tapped.exitCode, 0) << tapped.errors;
  EXPECT_EQ(tapped.state["GameGlobal"]["战斗中"], true) << "a tap on the button started nothing";
}
