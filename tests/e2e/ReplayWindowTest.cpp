// The recording keeps its last part from a scene load on: a session by touch from the title
// into Game_1 (or, continued, into Game_2), replayed with the simulator's recorder on, gives a
// recording with a start at each scene load; replayed whole, and replayed from the last load alone
// (what a buffer too small for the title's part keeps), it ends in the state the first run ended
// in. A part that begins at a load with adverts live meets the host's recorded answers with
// the same adverts and requests.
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

namespace {

// Game_1 with its stages emptied and its gate moved onto the hero's first walk: the walk
// passes the gate into Game_2, a load with the rewarded video Game_1's HUD made still live.
void writeGateOnTheWay(const fs::path& overlay) {
  Json scene = readJson(fs::path(SANGUO_ASSET_DIR) / "Scenes" / "Game_1.json");
  ASSERT_TRUE(scene.is_object());
  bool gate = false;
  for (Json& o : scene["objects"]) {
    const std::string name = o.value("name", "");
    if (name.rfind("小关卡", 0) == 0 && name != "小关卡触发") o["active"] = false;
    if (name != "小关卡触发") continue;
    o["position"] = {2.5, 0, 7};
    for (Json& c : o["components"]) {
      if (c["type"] == "小关卡触发") c["小关卡列表"] = {"空关卡"};
    }
    gate = true;
  }
  ASSERT_TRUE(gate) << "Game_1 has no stage gate";
  scene["objects"].push_back({{"name", "空关卡"}, {"active", false}});
  writeFile(overlay / "Scenes" / "Game_1.json", scene.dump());
}

// A new game in Game_1 with the page's host: its screen size answered, the story tapped
// away, a thumb held up the field through the gate into Game_2, Game_2's story tapped away,
// then the mount offer's video loaded, shown and watched to its end over half a minute, each
// answer in its frame.
Json videoAfterTheGate(int frames, int offerAt) {
  replay::Start start;
  start.build = replay::buildId();
  start.seed = 11;
  start.scene = "Game_1";
  start.deviceLanguage = "zh";
  std::vector<replay::Frame> f(static_cast<std::size_t>(frames));
  for (std::size_t i = 0; i < f.size(); ++i) {
    f[i].micros = 16667 + static_cast<std::int64_t>(i % 5) * 120 - 240;
  }
  f[0].screen = glm::ivec2(750, 1624);
  f[1].adAnswers = R"([{"type":"systemInfo","width":375,"height":812}])";
  using engine::PointerPhase;
  auto tap = [&f](std::size_t at, int id, glm::vec2 p) {
    f[at].pointers = {{id, PointerPhase::DOWN, p}};
    f[at + 1].pointers = {{id, PointerPhase::UP, p}};
  };
  tap(10, 1, {560, 1405});
  f[30].pointers = {{2, PointerPhase::DOWN, {375, 1300}}};
  for (std::size_t i = 31; i < 150; ++i) {
    float k = static_cast<float>(std::min<std::size_t>(i - 31, 60));
    f[i].pointers = {{2, PointerPhase::MOVE, {375 + k * 0.5f, 1300 - k * 1.25f}}};
  }
  f[150].pointers = {{2, PointerPhase::UP, {405, 1225}}};
  tap(160, 4, {560, 1405});
  const auto at = static_cast<std::size_t>(offerAt);
  tap(at, 5, {671, 595});
  // Request 1 is the load Game_2's HUD asks for on its start, and stays unanswered; the
  // offer's load is 2 and its show 3, and all name the video Game_1 made.
  f[at + 3].adAnswers = R"([{"type":"answer","request":2,"ok":true,"code":0,"message":"ok"},)"
                        R"({"type":"load","ad":1,"reward":0}])";
  f[at + 6].adAnswers = R"([{"type":"answer","request":3,"ok":true,"code":0,"message":"ok"}])";
  // Watched past the HUD's give-up clock: a show whose answer went astray would have let the
  // game run on under the video.
  f[at + 2000].adAnswers = R"([{"type":"close","ad":1,"ended":true,"message":""}])";
  Json doc = {{"format", replay::FORMAT}, {"start", replay::startJson(start)}};
  for (const replay::Frame& frame : f) doc["frames"].push_back(replay::frameJson(frame));
  return doc;
}

}  // namespace

TEST(ReplayWindow, AVideoWatchedAfterALoadWithAdvertsLiveRewardsInThePartFromThatLoad) {
  constexpr int SESSION = 2360;
  fs::path dir = makeTempDir("replay-adverts");
  fs::path overlay = dir / "overlay";
  writeGateOnTheWay(overlay);
  if (HasFatalFailure()) return;
  fs::path input = dir / "input.json";
  writeFile(input, videoAfterTheGate(SESSION, 300).dump());
  auto run = [&](std::vector<std::string> args) {
    args.insert(args.end(), {"--assets", overlay.string(), "--dump", "主角 士兵"});
    SimRun r = runSim(args);
    EXPECT_EQ(r.exitCode, 0) << r.errors;
    return r;
  };
  auto riding = [](const SimRun& r) {
    return r.state["dump"]["主角 士兵"][0]["fields"]["ridingState"];
  };

  fs::path whole = dir / "whole.json";
  SimRun recorded = run({"--replay", input.string(), "--record", whole.string()});
  ASSERT_EQ(recorded.state["scene"], "Game_2");
  ASSERT_EQ(riding(recorded), true) << "the video's reward, the mount, was not given";
  Json doc = readJson(whole);
  ASSERT_TRUE(doc.is_object());
  ASSERT_EQ(doc["checkpoints"].size(), 2u) << doc["checkpoints"];
  EXPECT_EQ(doc["checkpoints"][1]["scene"], "Game_2");
  const long loadFrame = doc["checkpoints"][1]["frame"].get<long>();
  EXPECT_LT(loadFrame, 150) << "the gate was passed after the thumb let go";

  SimRun again = run({"--replay", whole.string()});
  EXPECT_EQ(endState(again.state), endState(recorded.state));

  fs::path last = dir / "last.json";
  const auto bytes = doc["bytes"].get<std::size_t>();
  run({"--replay", input.string(), "--record", last.string(), "--record-kb",
       std::to_string((bytes - 1) / 1024)});
  Json part = readJson(last);
  ASSERT_TRUE(part.is_object());
  ASSERT_EQ(part["first_frame"], loadFrame);
  ASSERT_EQ(part["start"]["adverts"]["live"].size(), 1u) << part["start"]["adverts"];
  SimRun fromLoad = run({"--replay", last.string()});
  EXPECT_EQ(riding(fromLoad), true) << "the part's video gave no reward";
  // The part's host saw only the calls from the load on, under the same handles.
  OrderedJson calls = recorded.state["ads"];
  const OrderedJson& partCalls = fromLoad.state["ads"];
  ASSERT_LE(partCalls.size(), calls.size());
  calls.erase(calls.begin(), calls.end() - static_cast<std::ptrdiff_t>(partCalls.size()));
  EXPECT_EQ(partCalls, calls);
  // The outcome banner the gate raised outlives the load as a spent node the part never made.
  auto withoutBefore = [](OrderedJson state) {
    state.erase("ads");
    OrderedJson& ui = state["ui"];
    for (auto it = ui.begin(); it != ui.end();) {
      it = (*it)["name"] == "横幅" ? ui.erase(it) : std::next(it);
    }
    return endState(std::move(state));
  };
  EXPECT_EQ(withoutBefore(fromLoad.state), withoutBefore(recorded.state));
}
