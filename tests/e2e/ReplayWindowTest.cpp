// The recording keeps its last part from a scene load on: a session by touch from the title
// into Game_1 (or, continued, into Game_2), replayed with the simulator's recorder on, gives a
// recording with a start at each scene load; replayed whole, and replayed from the last load alone
// (what a buffer too small for the title's part keeps), it ends in the state the first run ended
// in.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "app/replay/Recorder.h"
#include "app/replay/Recording.h"
#include "platform/scene/Random.h"
#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using OrderedJson = nlohmann::ordered_json;

namespace {

constexpr int FRAMES = 700;

// From the title by touch on a wavering step: a tap at frame 20 (the start button, or the
// continue button over a stored progress), the story dialog's end button at 120 for a new
// game, then a thumb dragged up and right from frame 200 to 500 and a pause.
Json fromTheTitle(const std::map<std::string, std::string>& store, glm::vec2 button, bool story) {
  replay::Start start;
  start.build = replay::buildId();
  start.seed = 11;
  start.scene = "Login";
  start.deviceLanguage = "zh";
  start.adsOff = true;
  start.store = store;
  std::vector<replay::Frame> frames(FRAMES);
  for (std::size_t i = 0; i < frames.size(); ++i) {
    frames[i].micros = 16667 + static_cast<std::int64_t>(i % 5) * 120 - 240;
  }
  frames[0].screen = glm::ivec2(750, 1624);
  using engine::PointerPhase;
  frames[20].pointers = {{1, PointerPhase::DOWN, button}};
  frames[21].pointers = {{1, PointerPhase::UP, button}};
  if (story) {
    frames[120].pointers = {{2, PointerPhase::DOWN, {560, 1405}}};
    frames[121].pointers = {{2, PointerPhase::UP, {560, 1405}}};
  }
  frames[200].pointers = {{3, PointerPhase::DOWN, {375, 1300}}};
  for (std::size_t i = 201; i < 500; ++i) {
    float k = static_cast<float>(std::min<std::size_t>(i - 201, 60));
    frames[i].pointers = {{3, PointerPhase::MOVE, {375 + k * 0.75f, 1300 - k * 1.5f}}};
  }
  frames[500].pointers = {{3, PointerPhase::UP, {420, 1210}}};
  Json doc = {{"format", replay::FORMAT}, {"start", replay::startJson(start)}};
  for (const replay::Frame& f : frames) doc["frames"].push_back(replay::frameJson(f));
  return doc;
}

// The store the bot leaves on reaching Game_2: the record and Game_2's progress, with the
// main city at level 2 and the tutorial done.
std::map<std::string, std::string> storeAtGame2() {
  fs::path save = makeTempDir("replay-window-bot");
  SimRun bot =
      runSim({"--autoplay", "--seed", "1", "--until", "Game_2", "--save-dir", save.string()});
  EXPECT_EQ(bot.exitCode, 0) << bot.errors;
  std::map<std::string, std::string> store;
  for (const auto& [key, text] : bot.state["store"].items()) store[key] = text.get<std::string>();
  return store;
}

// The end state without what tells runs apart rather than the game: the log and the
// advert record (a later start has not seen the earlier lines) and the replay's own notes.
std::string endState(OrderedJson state) {
  for (const char* key : {"log", "dropped", "replay"}) state.erase(key);
  return state.dump(2);
}

Json readJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return Json::parse(ss.str(), nullptr, false);
}

}  // namespace

TEST(ReplayWindow, APartFromAnySceneLoadReplaysToTheEndTheWholeSessionReached) {
  struct Case {
    const char* what;
    Json session;
    const char* scene;  ///< loaded from the title
  };
  const Case cases[] = {
      {"a new game", fromTheTitle({}, {375, 1285}, true), "Game_1"},
      // The continue asked for on the title is carried through the load into Game_2.
      {"a stored game continued", fromTheTitle(storeAtGame2(), {375, 1027}, false), "Game_2"},
  };
  const std::vector<std::string> dump = {"--dump", "主角 士兵", "--dump", "建筑"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = makeTempDir("replay-window");
    fs::path input = dir / "input.json";
    writeFile(input, c.session.dump());
    auto run = [&](std::vector<std::string> args) {
      args.insert(args.end(), dump.begin(), dump.end());
      SimRun r = runSim(args);
      EXPECT_EQ(r.exitCode, 0) << r.errors;
      return r;
    };

    // The recorded run: the session replayed with its recorder on.
    fs::path whole = dir / "whole.json";
    SimRun recorded = run({"--replay", input.string(), "--record", whole.string()});
    ASSERT_EQ(recorded.state["scene"], c.scene);
    ASSERT_EQ(recorded.state["frames"], FRAMES);

    Json doc = readJson(whole);
    ASSERT_TRUE(doc.is_object());
    EXPECT_EQ(doc["first_frame"], 0);
    EXPECT_EQ(doc["scene"], "Login");
    EXPECT_EQ(doc["frames"].size(), static_cast<std::size_t>(FRAMES));
    EXPECT_EQ(doc["truncated"], false);
    ASSERT_EQ(doc["checkpoints"].size(), 2u) << doc["checkpoints"];
    EXPECT_EQ(doc["checkpoints"][1]["scene"], c.scene);
    const long loadFrame = doc["checkpoints"][1]["frame"].get<long>();
    EXPECT_GT(loadFrame, 21);
    EXPECT_LT(loadFrame, 120);

    // (a) The whole recording.
    SimRun again = run({"--replay", whole.string()});
    EXPECT_EQ(endState(again.state), endState(recorded.state));

    // (b) A buffer with room for the second part but not the title's as well keeps only
    // the part from the last load, and that alone reaches the same end.
    const auto bytes = doc["bytes"].get<std::size_t>();
    fs::path last = dir / "last.json";
    SimRun small = run({"--replay", input.string(), "--record", last.string(), "--record-kb",
                        std::to_string((bytes - 1) / 1024)});
    EXPECT_EQ(endState(small.state), endState(recorded.state)) << "recording changed the game";
    Json part = readJson(last);
    ASSERT_TRUE(part.is_object());
    EXPECT_EQ(part["first_frame"], loadFrame);
    EXPECT_EQ(part["scene"], c.scene);
    EXPECT_EQ(part["truncated"], false);
    EXPECT_EQ(part["frames"].size(), static_cast<std::size_t>(FRAMES - loadFrame));
    EXPECT_GT(part["start"]["clock"]["time"].get<double>(), 0.0);
    EXPECT_EQ(part["start"]["random"]["seed"], 11);

    SimRun fromLoad = run({"--replay", last.string()});
    EXPECT_EQ(fromLoad.state["replay"]["first_frame"], loadFrame);
    EXPECT_EQ(fromLoad.state["replay"]["played_frames"], FRAMES - loadFrame);
    EXPECT_EQ(endState(fromLoad.state), endState(recorded.state));
  }
}

TEST(ReplayWindow, AFullBufferDropsItsOldestPartsAndKeepsWithinItself) {
  replay::Recorder recorder(4096);
  replay::Start start;
  start.build = replay::buildId();
  recorder.begin(start);
  using engine::PointerPhase;
  // Idle frames ask for no room of their own; they must not run past the buffer either.
  for (long i = 0; i < 3000; ++i) {
    if (i % 400 == 0) {
      start.scene = "Game_" + std::to_string(i / 400);
      recorder.checkpoint(start);
    }
    if (i % 3 == 0) {
      recorder.pointer({1, PointerPhase::DOWN, {1, 1}});
      recorder.pointer({1, PointerPhase::UP, {1, 1}});
    }
    recorder.endFrame(16667, 0);
    ASSERT_LE(recorder.bytesUsed(), 4096u) << "frame " << i;
  }
  EXPECT_FALSE(recorder.truncated());
  EXPECT_EQ(recorder.frames(), 3000);
  EXPECT_EQ(recorder.firstFrame() % 400, 0);
  EXPECT_GT(recorder.firstFrame(), 0);
  std::string error;
  auto kept = replay::parseRecording(recorder.toJson().dump(), error);
  ASSERT_TRUE(kept) << error;
  EXPECT_EQ(kept->firstFrame, recorder.firstFrame());
  EXPECT_EQ(kept->start.scene, "Game_" + std::to_string(recorder.firstFrame() / 400));
  ASSERT_EQ(static_cast<long>(kept->frames.size()), 3000 - recorder.firstFrame());
  // Each part's first step is whole, not a change from a frame that is gone.
  for (const replay::Frame& f : kept->frames) EXPECT_EQ(f.micros, 16667);

  // A load under a finger opens no part: what it went down on was the old scene's.
  const long before = recorder.firstFrame();
  recorder.pointer({2, PointerPhase::DOWN, {1, 1}});
  recorder.endFrame(16667, 0);
  recorder.checkpoint(start);
  EXPECT_EQ(recorder.toJson()["scene_loads_under_a_finger"], 1);
  recorder.pointer({2, PointerPhase::UP, {1, 1}});
  recorder.endFrame(16667, 0);
  EXPECT_EQ(recorder.firstFrame(), before);

  // A scene that alone outgrows the buffer keeps its beginning and says so, until the next
  // load begins a part that fits.
  for (int i = 0; i < 2000; ++i) {
    recorder.pointer({1, PointerPhase::DOWN, {1, 1}});
    recorder.pointer({1, PointerPhase::UP, {1, 1}});
    recorder.endFrame(16667, 0);
  }
  EXPECT_TRUE(recorder.truncated());
  EXPECT_LE(recorder.bytesUsed(), 4096u);
  start.scene = "Game_9";
  recorder.checkpoint(start);
  recorder.endFrame(16667, 0);
  EXPECT_FALSE(recorder.truncated());
  EXPECT_EQ(recorder.firstFrame(), 5002);
  EXPECT_EQ(recorder.toJson()["frames"].size(), 1u);
}

TEST(ReplayWindow, TheRandomSourceResumesFromItsSeedAndDraws) {
  engine::Random::seed(5);
  for (int i = 0; i < 100; ++i) engine::Random::value();
  for (int i = 0; i < 50; ++i) engine::Random::range(0, 7);  // some draws redrawn
  const engine::Random::State state = engine::Random::state();
  EXPECT_EQ(state.seed, 5u);
  EXPECT_GE(state.draws, 150u);
  std::vector<int> after;
  for (int i = 0; i < 20; ++i) after.push_back(engine::Random::range(0, 1000000));
  engine::Random::seed(99);
  engine::Random::restore(state);
  for (int expected : after) EXPECT_EQ(engine::Random::range(0, 1000000), expected);
  engine::Random::seed(1);  // as a fresh process has it
}
