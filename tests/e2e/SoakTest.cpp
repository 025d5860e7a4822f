// The soak of `sanguo sim --soak`: two minutes of random thumb and finger on Game_1 hold
// every invariant, and a state that breaks one stops the run at the first check with a
// message naming the invariant, the game time and the object. tools/soak.sh runs the
// two-hour one.
#include <gtest/gtest.h>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
SimRun soak(const fs::path& dir, const std::string& scene, double seconds, unsigned seed) {
  fs::create_directories(dir / "assets");
  return runSim({"--soak", "--scene", scene, "--seconds", std::to_string(seconds), "--seed",
                 std::to_string(seed), "--save-dir", (dir / "save").string(), "--assets",
                 (dir / "assets").string()});
}

/// What the sanitizers print when they find something, even in a run that exits 0.
bool sanitizerSpoke(const std::string& err) {
  return err.find("runtime error:") != std::string::npos ||
         err.find("Sanitizer") != std::string::npos;
}
}  // namespace

TEST(Soak, TwoMinutesOfRandomPlayOnGame1HoldEveryInvariant) {
  fs::path dir = makeTempDir("soak");
  SimRun r = soak(dir, "Game_1", 120, 1);
  ASSERT_EQ(r.exitCode, 0) << r.errors;
  EXPECT_FALSE(sanitizerSpoke(r.errors)) << r.errors;
  const Json& s = r.state["soak"];
  ASSERT_TRUE(s.is_object()) << r.state.dump(1);
  EXPECT_EQ(s["held"], true) << s.dump(1);
  EXPECT_EQ(s["checks"], 120) << "one check per second";
  // The player must really have played: both thumb and finger, on UI that was shown.
  EXPECT_GT(s["inputs"]["joystick"].get<long>(), 10) << s.dump(1);
  EXPECT_GT(s["inputs"]["release"].get<long>(), 0) << s.dump(1);
  EXPECT_GT(s["inputs"]["click"].get<long>() + s["inputs"]["touch_down"].get<long>(), 0)
      << s.dump(1);
  EXPECT_TRUE(logTexts(r, "error").empty()) << r.state["log"].dump(1);
  fs::remove_all(dir);
}

TEST(Soak, TheSameSeedPlaysTheSameGame) {
  fs::path a = makeTempDir("soak-a"), b = makeTempDir("soak-b");
  SimRun first = soak(a, "Game_1", 20, 7), second = soak(b, "Game_1", 20, 7);
  ASSERT_EQ(first.exitCode, 0) << first.errors;
  ASSERT_EQ(second.exitCode, 0) << second.errors;
  EXPECT_EQ(first.state["soak"], second.state["soak"]);
  EXPECT_EQ(first.state["GameGlobal"], second.state["GameGlobal"]);
  EXPECT_EQ(first.state["ui"], second.state["ui"]);
  fs::remove_all(a);
  fs::remove_all(b);
}

struct Broken {
  const char* what;
  const char* scene;
  const char* invariant;
  const char* object;  ///< in the failure's object
};

class SoakFinds : public ::testing::TestWithParam<Broken> {};

TEST_P(SoakFinds, TheBrokenInvariantAtTheFirstCheck) {
  const Broken& c = GetParam();
  SCOPED_TRACE(c.what);
  fs::path dir = makeTempDir("soak-broken");
  writeFile(dir / "assets" / "Scenes" / "坏.json", c.scene);
  SimRun r = soak(dir, "坏", 30, 1);
  EXPECT_EQ(r.exitCode, 3) << r.errors;
  const Json& f = r.state["soak"]["failure"];
  ASSERT_TRUE(f.is_object()) << r.state.dump(1);
  EXPECT_EQ(f["invariant"], c.invariant);
  EXPECT_NEAR(f["time"].get<double>(), 1.0, 0.02) << "stopped at the first check";
  EXPECT_NE(f["object"].get<std::string>().find(c.object), std::string::npos) << f.dump();
  EXPECT_EQ(r.state["soak"]["held"], false);
  EXPECT_NE(
      r.errors.find(std::string("soak: invariant \"") + c.invariant + "\" broken at game time"),
      std::string::npos)
      << r.errors;
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SoakFinds,
    ::testing::Values(Broken{"a unit in debt",
                             R"({"objects":[{"template":"Prefab/主角","name":"主角"},
                  {"template":"Prefab/步兵1","name":"欠债的","position":[5,0,5],
                   "fields":{"士兵":{"食物":-4}}}]})",
                             "no negative or over-cap counts", "欠债的"},
                      Broken{"a unit past its maximum health",
                             R"({"objects":[{"template":"Prefab/主角","name":"主角",
                   "fields":{"士兵":{"horseHealth":500}}}]})",
                             "health within 0 and the maximum", "主角"},
                      Broken{"an error logged at load",
                             R"({"objects":[{"template":"Prefab/主角","name":"主角"},
                  {"template":"Prefab/没有这个","name":"缺"}]})",
                             "no log line of level error", "the log"}));
