// The thumb on the joystick in `sanguo sim`: a held deflection walks the hero the way the
// camera looks, walk_to steers him to the first active target whatever the camera's turn,
// and a target that is not there is logged while the run goes on.
#include <gtest/gtest.h>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// A hero, a joystick seen through a camera turned a quarter round, and a flag to walk to.
const char* const TURNED_SCENE = R"({"objects":[
  {"template":"Prefab/主角","name":"主角","fields":{"Hero":{"joystick":"摇杆"}}},
  {"name":"摇杆","components":[{"type":"Joystick","moveSpeed":15,"target":"主角","camera":"相机",
    "onMove":[{"target":"主角","message":"摇杆移动"}],
    "onRelease":[{"target":"主角","message":"摇杆抬起"}]}]},
  {"name":"相机","position":[0,12,0],"rotation":[45,90,0],"components":[{"type":"Camera"}]},
  {"name":"旗","position":[-12,0,9]}]})";

Json component(const Json& dump, const std::string& type) {
  for (const Json& c : dump) {
    if (c["type"] == type) return c;
  }
  return {};
}

SimRun run(const fs::path& dir, const std::string& scene, const std::string& script,
           double seconds) {
  writeFile(dir / "script.jsonl", script);
  fs::create_directories(dir / "assets");
  return runSim({"--scene", scene, "--seconds", std::to_string(seconds), "--save-dir",
                 (dir / "save").string(), "--assets", (dir / "assets").string(), "--script",
                 (dir / "script.jsonl").string(), "--dump", "主角"});
}
}  // namespace

TEST(InputCommands, AHeldStickWalksTheHeroAlongTheCamerasViewUntilLetGo) {
  fs::path dir = makeTempDir("stick");
  SimRun r =
      run(dir, "Game_1", "{\"t\":0.5,\"joystick\":[0,1]}\n{\"t\":1.5,\"release\":true}\n", 2.5);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const Json hero = component(r.state["dump"]["主角"], "士兵");
  EXPECT_NEAR(hero["position"][2].get<double>(), 15, 0.6) << "one second at 15 units/s";
  EXPECT_NEAR(hero["position"][0].get<double>(), 0, 1e-3);
  EXPECT_EQ(component(r.state["dump"]["主角"], "Hero")["fields"]["可以攻击"], true);
  fs::remove_all(dir);
}

TEST(InputCommands, WalkToSteersAroundTheCamerasTurnAndGivesUpOnNothing) {
  fs::path dir = makeTempDir("walk");
  writeFile(dir / "assets" / "Scenes" / "转角.json", TURNED_SCENE);
  SimRun r = run(dir, "转角",
                 "{\"t\":0.1,\"walk_to\":\"旗\",\"within\":1}\n"
                 "{\"t\":3,\"walk_to\":\"没有这个\"}\n",
                 3.5);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const Json hero = component(r.state["dump"]["主角"], "士兵");
  double dx = hero["position"][0].get<double>() + 12, dz = hero["position"][2].get<double>() - 9;
  EXPECT_LE(std::sqrt(dx * dx + dz * dz), 1.0 + 0.3) << "stopped by the flag";
  auto errors = logTexts(r, "error");
  ASSERT_EQ(errors.size(), 1u) << r.state["log"].dump(1);
  EXPECT_NE(errors[0].find("walk_to: nothing matches 没有这个"), std::string::npos);
  fs::remove_all(dir);
}

TEST(InputCommands, WalkToHeadsForTheFirstActiveMatchAndStopsWhenItsGoalIsGone) {
  // Two spots under one marker, the first hidden, so the one on offer is the second; and a
  // far flag that removes itself at 2.5 s, while the hero is on his way to it.
  Json scene = Json::parse(TURNED_SCENE);
  scene["objects"].push_back(Json::parse(R"({"name":"点","children":[
    {"name":"甲","active":false,"position":[-12,0,9],"components":[{"type":"MeshRenderer"}]},
    {"name":"乙","position":[12,0,9],"components":[{"type":"MeshRenderer"}]}]})"));
  scene["objects"].push_back(Json::parse(
      R"({"name":"远旗","position":[12,0,-80],"components":[{"type":"TimeObj1","销毁时间":2.5}]})"));
  fs::path dir = makeTempDir("walk-active");
  writeFile(dir / "assets" / "Scenes" / "两点.json", scene.dump());
  SimRun r = run(dir, "两点",
                 "{\"t\":0.1,\"walk_to\":\"点 MeshRenderer\",\"within\":1}\n"
                 "{\"t\":2,\"walk_to\":\"远旗\"}\n"
                 "{\"t\":3,\"walk_to\":\"点/甲 MeshRenderer\"}\n",
                 3.5);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  const Json hero = component(r.state["dump"]["主角"], "士兵");
  double dx = hero["position"][0].get<double>() - 12, dz = hero["position"][2].get<double>() - 9;
  double fromShownSpot = std::sqrt(dx * dx + dz * dz);
  // Half a second at 15 units/s toward the flag, from within 1 of the shown spot, then still.
  EXPECT_NEAR(fromShownSpot, 7.5, 1.5) << "reached the shown spot, and stopped when the flag went";
  auto errors = logTexts(r, "error");
  ASSERT_EQ(errors.size(), 1u) << r.state["log"].dump(1);
  EXPECT_NE(errors[0].find("walk_to: no match of 点/甲 MeshRenderer is active"), std::string::npos);
  fs::remove_all(dir);
}

TEST(InputCommands, AStickPastItsRangeIsABadScript) {
  fs::path dir = makeTempDir("bad");
  SimRun r = run(dir, "Game_1", "{\"t\":0,\"joystick\":[0,1.5]}\n", 0.1);
  EXPECT_EQ(r.exitCode, 2);
  fs::remove_all(dir);
}
