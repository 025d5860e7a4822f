// Start-up of a playable scene: the player record is read, created or rescued, the music
// source found, the tables loaded, and the catapult's cameras hidden before the first frame.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestWorld.h"

using engine::KeyValueStore;

namespace {
// Supplies a small start scene with a music source, two catapult cameras, an aim area and the
// GameInit that refers to them by path. Each test loads it through the world after preparing the
// stored record it needs, then reads the outcome from the log, the key-value store and the scene.
// Loading alone runs the record handling, while hiding the cameras takes one more frame.
class GameInitTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    writeAsset("Scenes/Start.json", R"({"objects":[
      {"name":"背景音乐","components":[{"type":"AudioSource","loop":true}]},
      {"name":"Cameras","children":[
        {"name":"Aim","components":[{"type":"Camera"}]},
        {"name":"Follow","components":[{"type":"Camera"}]}]},
      {"name":"AimArea"},
      {"name":"GameInit","components":[{"type":"GameInit","aimCamera":"Cameras/Aim",
        "followCamera":"Cameras/Follow","aimArea":"AimArea"}]}]})");
  }
  // Collects every line whatever its level, so an unexpected error also breaks the exact
  // comparison in the first-run test.
  std::vector<std::string> infoLines() const {
    std::vector<std::string> out;
    for (auto& l : engine::Log::lines()) out.push_back(l.text);
    return out;
  }
};
}  // namespace

TEST_F(GameInitTest, FirstRunCreatesAndStoresANewRecordThenSecondRunReadsIt) {
  ASSERT_TRUE(world().loadSceneNow("Start"));
  EXPECT_EQ(infoLines(), (std::vector<std::string>{"不存在PlayerData", "GameGlobal.当前角色.Init()",
                                                   "配置表加载成功"}));
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), GameGlobal::当前角色.toStoredText());
  EXPECT_EQ(GameInit::Ptr->gameObject().name, "GameInit");
  ASSERT_TRUE(GameGlobal::_backAudio);
  EXPECT_EQ(GameGlobal::_backAudio->gameObject().name, "背景音乐");

  // What a later scene of the run saved comes back on the next start.
  GameGlobal::当前角色.待解锁武将列表 = {武将::关羽};
  GameGlobal::当前角色.拥有永久坐骑 = true;
  GameGlobal::Save();
  // Wipes the record in memory, so the values checked below can only have come from the store.
  GameGlobal::resetForNewRun();
  // Makes the first line below belong to the second start.
  engine::Log::clear();
  ASSERT_TRUE(world().loadSceneNow("Start"));
  EXPECT_EQ(infoLines().front(), "存在PlayerData");
  EXPECT_EQ(GameGlobal::当前角色.待解锁武将列表, std::vector<武将>{武将::关羽});
  EXPECT_TRUE(GameGlobal::当前角色.拥有永久坐骑);
}

TEST_F(GameInitTest, UnreadableRecordIsKeptAsideAndANewOneStarts) {
  KeyValueStore::setString("PlayerData", "{not a record");
  ASSERT_TRUE(world().loadSceneNow("Start"));
  EXPECT_TRUE(logged("PlayerData.bad", engine::LogLevel::Error));
  // The unreadable text is kept unchanged under its own key, while PlayerData receives a newly
  // initialised record.
  EXPECT_EQ(KeyValueStore::getString("PlayerData.bad"), "{not a record");
  PlayerData fresh;
  fresh.Init();
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), fresh.toStoredText());
}

TEST_F(GameInitTest, CatapultCamerasAndAimAreaAreHiddenBeforeTheFirstFrame) {
  ASSERT_TRUE(world().loadSceneNow("Start"));
  // Still found after loading alone; the objects disappear from find once the first frame has run.
  EXPECT_NE(world().find("AimArea"), nullptr);
  stepFrames(1);
  EXPECT_EQ(world().find("AimArea"), nullptr);
  EXPECT_EQ(world().find("Cameras/Aim"), nullptr);
  EXPECT_EQ(world().find("Cameras/Follow"), nullptr);
  EXPECT_NE(world().find("Cameras"), nullptr);
}

TEST_F(GameInitTest, FollowCameraHidesTwoSecondsAfterAShotLands) {
  ASSERT_TRUE(world().loadSceneNow("Start"));
  stepFrames(1);
  // The first frame hid this camera, so it is switched on by hand as if a shot were being
  // followed.
  GameInit::Ptr->followCamera->gameObject().setActive(true);
  GameInit::Ptr->隐藏追踪摄像头();
  // At sixty frames a second 110 frames are about 1.83 seconds and the 15 more below make about
  // 2.08, so the two-second limit falls between the checks.
  stepFrames(110);
  EXPECT_TRUE(GameInit::Ptr->followCamera->gameObject().activeSelf());
  stepFrames(15);
  EXPECT_FALSE(GameInit::Ptr->followCamera->gameObject().activeSelf());
}

// A window left on the title while another one saved: pressing Start must pick up that
// record, not save a new one over it.
TEST_F(GameInitTest, AScenePicksUpTheRecordAnotherWindowSavedAfterTheStoreWasOpened) {
  PlayerData progress;
  progress.Init();
  progress.上一关击败武将 = 武将::赵云;
  progress.已完成新手引导 = true;
  // Written straight to the file, past KeyValueStore, so the store opened earlier knows nothing of
  // it. The record sits as text under its key, the form the store reads.
  nlohmann::json store = {{"PlayerData", progress.toStoredText()}};
  { std::ofstream(saveDir_ / "store.json", std::ios::binary) << store.dump(); }
  ASSERT_TRUE(world().loadSceneNow("Start"));
  EXPECT_TRUE(logged("was saved by another copy of the game; read again"));
  EXPECT_EQ(GameGlobal::当前角色.上一关击败武将, 武将::赵云);
  EXPECT_TRUE(GameGlobal::当前角色.已完成新手引导);
  EXPECT_TRUE(logged("存在PlayerData"));
  std::ifstream in(saveDir_ / "store.json", std::ios::binary);
  // The file must still match byte for byte, which shows that loading the scene wrote nothing over
  // the other window's progress.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), store.dump());
}
