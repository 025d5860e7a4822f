// A recorded session played again by `sanguo sim --replay`: the same recording gives the same
// bytes every time, its input reaches the game (a story tapped away, a drag that walks the
// hero), and a recording the build cannot play the same is refused before any frame. The
// recorder's own bytes read back into the frames that were written.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/replay/Recorder.h"
#include "app/replay/Recording.h"
#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Game_1 from a new record: the story dialog's end button tapped, then a thumb dragged up
// and right on the lower screen for two seconds, with a step that wavers as a browser's does.
Json walkRecording() {
  replay::Start start;
  start.build = replay::buildId();
  start.seed = 7;
  start.scene = "Game_1";
  start.deviceLanguage = "zh";
  start.store = {{"备注", "kept"}};
  start.adsOff = true;
  std::vector<replay::Frame> frames(200);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    frames[i].micros = 16667 + static_cast<std::int64_t>(i % 3) * 150;
  }
  frames[0].screen = glm::ivec2(750, 1624);
  using engine::PointerPhase;
  frames[10].pointers = {{1, PointerPhase::DOWN, {560, 1405}}};
  frames[11].pointers = {{1, PointerPhase::UP, {560, 1405}}};
  frames[30].pointers = {{2, PointerPhase::DOWN, {375, 1300}}};
  for (std::size_t i = 31; i < 150; ++i) {
    float k = static_cast<float>(std::min<std::size_t>(i - 31, 60));
    frames[i].pointers = {{2, PointerPhase::MOVE, {375 + k * 0.5f, 1300 - k * 1.25f}}};
  }
  frames[150].pointers = {{2, PointerPhase::UP, {405, 1225}}};
  Json doc = {{"format", replay::FORMAT}, {"start", replay::startJson(start)}};
  for (const replay::Frame& f : frames) doc["frames"].push_back(replay::frameJson(f));
  return doc;
}

fs::path writeRecording(const fs::path& dir, const Json& doc) {
  fs::path file = dir / "recording.json";
  writeFile(file, doc.dump());
  return file;
}

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace

TEST(Replay, TheSameRecordingPlaysTwiceToTheSameBytesAndItsInputWalksTheHero) {
  fs::path dir = makeTempDir("replay-twice");
  fs::path file = writeRecording(dir, walkRecording());
  std::string outputs[2];
  Json state;
  for (std::string& output : outputs) {
    SimRun r = runSim({"--replay", file.string(), "--dump", "主角 士兵"});
    ASSERT_EQ(r.exitCode, 0) << r.errors;
    output = r.state.dump(2);
    state = r.state;
  }
  EXPECT_EQ(outputs[0], outputs[1]);
  EXPECT_EQ(state["frames"], 200);
  EXPECT_EQ(state["replay"]["played_frames"], 200);
  EXPECT_EQ(state["scene"], "Game_1");
  // The recorded store is the one the game started from.
  EXPECT_EQ(state["store"]["备注"], "kept");
  const Json& hero = state["dump"]["主角 士兵"][0]["position"];
  EXPECT_GT(hero[0].get<double>(), 1.0) << hero;
  EXPECT_GT(hero[2].get<double>(), 5.0) << hero;
}

TEST(Replay, ARecordingThisBuildCannotPlayTheSameIsRefused) {
  fs::path dir = makeTempDir("replay-refused");
  struct Case {
    const char* what;
    std::function<void(Json&)> change;
    const char* message;
  };
  const Case cases[] = {
      {"another build", [](Json& d) { d["start"]["build"] = "0123456789ab"; },
       "comes from build \"0123456789ab\" and this is build"},
      {"an older format", [](Json& d) { d["format"] = 0; }, "not a recording of format"},
      {"a broken frame",
       [](Json& d) {
         d["frames"][3] = {{"dt", 1}, {"pointers", {{1, "tap"}}}};
       },
       "frame 3: a pointer is"},
  };
  for (const Case& c : cases) {
    Json doc = walkRecording();
    c.change(doc);
    SimRun r = runSim({"--replay", writeRecording(dir, doc).string()});
    EXPECT_EQ(r.exitCode, 2) << c.what;
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << c.what << ": " << r.errors;
    EXPECT_TRUE(r.state.is_null()) << c.what << ": a refused recording played frames";
  }
  // A folder with a player's record in it is never written over by a replay's store.
  fs::path save = dir / "save";
  writeFile(save / "store.json", R"({"PlayerData":"mine"})");
  SimRun r = runSim(
      {"--replay", writeRecording(dir, walkRecording()).string(), "--save-dir", save.string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.errors.find("holds a store already"), std::string::npos) << r.errors;
  EXPECT_EQ(readAll(save / "store.json"), R"({"PlayerData":"mine"})");
}

TEST(Recorder, ItsBytesReadBackIntoTheFramesWritten) {
  replay::Recorder recorder(4096);
  replay::Start start;
  start.build = replay::buildId();
  recorder.begin(start);
  using engine::PointerPhase;
  recorder.screen({1080, 2340});
  recorder.hold(true);
  recorder.endFrame(16667, 0);
  recorder.pointer({0, PointerPhase::DOWN, {-12.25f, 8191.0f}});
  recorder.pointer({37, PointerPhase::MOVE, {0.75f, -8191.0f}});
  recorder.keys({1, 0, 2, 0});
  recorder.endFrame(16500, 0);
  recorder.cancel();
  recorder.adAnswers(R"([{"type":"close","ad":3,"ended":true}])");
  recorder.endFrame(100000, 1);  // an error line came in this frame
  recorder.hold(false);
  recorder.endFrame(0, 1);

  std::string error;
  auto back = replay::parseRecording(recorder.toJson().dump(), error);
  ASSERT_TRUE(back) << error;
  ASSERT_EQ(back->frames.size(), 4u);
  const auto& f = back->frames;
  EXPECT_EQ(f[0].micros, 16667);
  EXPECT_EQ(f[0].screen, glm::ivec2(1080, 2340));
  EXPECT_EQ(f[0].hold, true);
  EXPECT_EQ(f[1].hold, std::nullopt);
  EXPECT_EQ(f[1].micros, 16500);
  ASSERT_EQ(f[1].pointers.size(), 2u);
  EXPECT_EQ(f[1].pointers[0].design, glm::vec2(-12.25f, 8191.0f));
  EXPECT_EQ(f[1].pointers[1].id, 37);
  EXPECT_EQ(f[1].pointers[1].phase, PointerPhase::MOVE);
  EXPECT_EQ(f[1].pointers[1].design, glm::vec2(0.75f, -8191.0f));
  EXPECT_EQ(f[1].keys, (std::array<int, 4>{1, 0, 2, 0}));
  EXPECT_TRUE(f[2].cancel);
  EXPECT_EQ(f[2].micros, 100000);
  EXPECT_EQ(f[2].adAnswers, R"([{"type":"close","ad":3,"ended":true}])");
  EXPECT_EQ(f[3].micros, 0);
  EXPECT_EQ(f[3].hold, false);
  EXPECT_EQ(back->errorFrame, 2);
  EXPECT_FALSE(back->truncated);

  // Full with its one scene, it keeps the frames it had whole and says the rest is missing.
  replay::Recorder small(1024);
  small.begin(start);
  for (int i = 0; i < 200; ++i) {
    small.pointer({1, PointerPhase::MOVE, {1, 1}});
    small.endFrame(16667, 0);
  }
  EXPECT_TRUE(small.truncated());
  EXPECT_LE(small.bytesUsed(), 1024u);
  auto cut = replay::parseRecording(small.toJson().dump(), error);
  ASSERT_TRUE(cut) << error;
  EXPECT_TRUE(cut->truncated);
  EXPECT_EQ(small.frames(), 200);
  EXPECT_GT(cut->frames.size(), 10u);
  EXPECT_LT(cut->frames.size(), 200u);
  for (const auto& frame : cut->frames) EXPECT_EQ(frame.pointers.size(), 1u);
}
