// The player's settings and the one language: the stored "Settings" is read back or, damaged,
// kept aside with one error; the language comes from the run's own choice, the stored one
// or the device, in that order; the music switch holds through a video's mute and unmute.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "core/游戏设置.h"
#include "core/游戏语言.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Translations.h"
#include "tests/support/TestWorld.h"
#include "units/GameGlobalUnits.h"

using engine::KeyValueStore;

namespace {
class SettingsTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    writeAsset("Scenes/Start.json", R"({"objects":[
      {"name":"背景音乐","components":[{"type":"AudioSource","loop":true,"playOnAwake":true}]},
      {"name":"GameInit","components":[{"type":"GameInit"}]}]})");
  }
};
}  // namespace

TEST_F(SettingsTest, StoredSettingsAreReadBackAndDamagedOnesKeptAsideWithOneError) {
  struct Row {
    const char* stored;  ///< null: no key
    bool damaged;
    bool music, sounds;
    const char* language;
  };
  const Row rows[] = {
      {nullptr, false, true, true, ""},
      {R"({"version":1,"music":false,"sounds":true,"language":"en"})", false, false, true, "en"},
      {R"({"version":1,"sounds":false})", false, true, false, ""},
      {"{not json", true, true, true, ""},
      {"[]", true, true, true, ""},
      {R"({"music":false})", true, true, true, ""},
      {R"({"version":2,"music":false})", true, true, true, ""},
      {R"({"version":1,"music":"off"})", true, true, true, ""},
      {R"({"version":1,"language":"fr"})", true, true, true, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.stored ? row.stored : "(none)");
    engine::Log::clear();
    KeyValueStore::deleteKey("Settings");
    KeyValueStore::deleteKey("Settings.bad");
    if (row.stored) KeyValueStore::setString("Settings", row.stored);
    游戏设置::读取();
    const 游戏设置& s = 游戏设置::当前();
    EXPECT_EQ(s.音乐, row.music);
    EXPECT_EQ(s.音效, row.sounds);
    EXPECT_EQ(s.语言, row.language);
    EXPECT_EQ(errorCount(), row.damaged ? 1 : 0);
    if (row.damaged) {
      EXPECT_EQ(KeyValueStore::getString("Settings.bad"), row.stored) << "nothing is lost";
      EXPECT_FALSE(KeyValueStore::hasKey("Settings")) << "the next start reads no damage";
    } else if (row.stored) {
      EXPECT_EQ(KeyValueStore::getString("Settings"), row.stored) << "reading writes nothing";
    }
  }
  // A setting saved is read back the same, and no key of the player record is touched.
  游戏设置::当前() = {false, true, "zh"};
  游戏设置::保存();
  游戏设置::当前() = {};
  游戏设置::读取();
  EXPECT_FALSE(游戏设置::当前().音乐);
  EXPECT_EQ(游戏设置::当前().语言, "zh");
  EXPECT_FALSE(KeyValueStore::hasKey("PlayerData"));
}

TEST_F(SettingsTest, TheLanguageIsTheRunsChoiceThenTheStoredOneThenTheDevices) {
  struct Row {
    const char* device;
    const char* stored;
    const char* named;
    const char* shown;
  };
  const Row rows[] = {
      {"zh", "", "", "zh"},   {"en", "", "", "en"},     {"en", "zh", "", "zh"},
      {"zh", "en", "", "en"}, {"zh", "en", "zh", "zh"}, {"en", "", "zh", "zh"},
      {"zh", "", "en", "en"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.device) + "/" + row.stored + "/" + row.named);
    游戏语言::设置设备语言(row.device);
    游戏设置::当前().语言 = row.stored;
    游戏语言::设置指定语言(row.named);
    EXPECT_EQ(游戏语言::当前(), row.shown);
    游戏语言::安装();
    EXPECT_EQ(engine::Translations::translate("开战"),
              std::string(row.shown) == "en" ? "Fight" : "开战");
  }
  // The player's own choice in the panel wins over the run's from then on, and is stored.
  游戏语言::设置指定语言("en");
  游戏语言::选择("zh");
  EXPECT_EQ(游戏语言::当前(), "zh");
  EXPECT_EQ(engine::Translations::translate("开战"), "开战");
  EXPECT_NE(KeyValueStore::getString("Settings")->find(R"("language":"zh")"), std::string::npos);
}

TEST(SettingsLocale, AnyChineseTagIsChineseAndEveryOtherEnglish) {
  struct Row {
    const char* tag;
    const char* language;
  };
  const Row rows[] = {
      {"zh_CN.UTF-8", "zh"}, {"zh_TW", "zh"}, {"zh-Hant-TW", "zh"},
      {"ZH-cn", "zh"},       {"zh", "zh"},    {"zh@pinyin", "zh"},
      {"en_US.UTF-8", "en"}, {"de_DE", "en"}, {"C", "en"},
      {"POSIX", "en"},       {"", "en"},      {"zu_ZA", "en"},
      {"zhx", "en"},
  };
  for (const Row& row : rows) EXPECT_EQ(游戏语言::从区域(row.tag), row.language) << row.tag;
}

TEST_F(SettingsTest, MusicSwitchedOffStaysSilentThroughAVideosMuteAndUnmute) {
  ASSERT_TRUE(world().loadSceneNow("Start"));
  engine::AudioSource* music = GameGlobal::_backAudio.get();
  ASSERT_TRUE(music);
  EXPECT_EQ(music->channel, engine::AudioChannel::Music);
  EXPECT_GT(music->audibleVolume(), 0.0f);

  游戏设置::当前().音乐 = false;
  游戏设置::保存();
  EXPECT_EQ(music->audibleVolume(), 0.0f);
  GameGlobalUnits::AudioMute();
  GameGlobalUnits::AudioPlay();
  EXPECT_EQ(music->audibleVolume(), 0.0f) << "the video's end turned the music back on";

  // Sounds are a switch of their own.
  游戏设置::当前().音乐 = true;
  游戏设置::当前().音效 = false;
  游戏设置::保存();
  EXPECT_GT(music->audibleVolume(), 0.0f);
  EXPECT_TRUE(engine::AudioSource::channelMuted(engine::AudioChannel::Sound));
}
