// The stored form of the player record: compact, keys in order, generals as integers,
// lenient about missing keys, and read field by field, so that a damaged value costs only
// itself and the original text is kept aside at start-up.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "core/PlayerData.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestWorld.h"

TEST(PlayerDataTest, NewPlayerRecordHasTheExactStoredForm) {
  PlayerData d;
  d.Init();
  // Init() gives more than the defaults: 已解锁武将列表 holds 3 (张飞) here, while a record read with that
  // key missing has an empty list. The -1 stands for 武将::NullType.
  EXPECT_EQ(d.toStoredText(),
            R"({"上一关击败武将":-1,"已解锁武将列表":[3],"待解锁武将列表":[],)"
            R"("坐骑视频观看次数":3,"拥有永久坐骑":false,"已完成新手引导":false})");
}

TEST(PlayerDataTest, RecordReadsBackWhatWasStored) {
  PlayerData d;
  // Each field gets a value that differs from both its default and what Init() sets, so a field
  // lost on the way shows up in the text comparison below.
  d.上一关击败武将 = 武将::关羽;
  d.已解锁武将列表 = {武将::张飞, 武将::赵云};
  d.待解锁武将列表 = {武将::关羽};
  d.坐骑视频观看次数 = 1;
  d.拥有永久坐骑 = true;
  d.已完成新手引导 = true;
  auto back = PlayerData::fromStoredText(d.toStoredText());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->toStoredText(), d.toStoredText());
}

TEST(PlayerDataTest, MissingKeysKeepDefaultsAndUnknownKeysAreIgnored) {
  auto d = PlayerData::fromStoredText(R"({"拥有永久坐骑":true,"以后的字段":[1,2]})");
  ASSERT_TRUE(d);
  EXPECT_TRUE(d->拥有永久坐骑);
  EXPECT_EQ(d->坐骑视频观看次数, 3);
  EXPECT_EQ(d->上一关击败武将, 武将::NullType);
  EXPECT_TRUE(d->已解锁武将列表.empty());
}

// An empty result differs from a record full of defaults: it tells start-up that nothing could be
// read. Valid JSON such as 3 or [1,2] is refused as well, because only an object has fields.
TEST(PlayerDataTest, TextsThatAreNotAnObjectAreRejected) {
  for (const char* text : {"", "garbage", "[1,2]", "3", R"("PlayerData")"}) {
    EXPECT_FALSE(PlayerData::fromStoredText(text)) << text;
  }
}

TEST(PlayerDataTest, ADamagedValueTakesItsDefaultAndTheRestIsKept) {
  struct Case {
    const char* text;
    const char* record;  // the stored form of what was read
    std::vector<std::string> badFields;
  };
  // Types are matched strictly: 2.0 is no integer, 1 and "true" are no booleans, and null counts
  // as damaged, unlike a missing key. In the third case the list [3,"x",99,-1,5] keeps 3 and 5,
  // and its field is reported once although three entries were dropped.
  const Case cases[] = {
      {R"({"上一关击败武将":4,"已解锁武将列表":[3,5],"坐骑视频观看次数":2.0,"拥有永久坐骑":true})",
       R"({"上一关击败武将":4,"已解锁武将列表":[3,5],"待解锁武将列表":[],)"
       R"("坐骑视频观看次数":3,"拥有永久坐骑":true,"已完成新手引导":false})",
       {"坐骑视频观看次数"}},
      {R"({"已解锁武将列表":[3],"坐骑视频观看次数":1,"已完成新手引导":1})",
       R"({"上一关击败武将":-1,"已解锁武将列表":[3],"待解锁武将列表":[],)"
       R"("坐骑视频观看次数":1,"拥有永久坐骑":false,"已完成新手引导":false})",
       {"已完成新手引导"}},
      // Generals outside the enumeration: the field's default, or only that entry dropped.
      {R"({"上一关击败武将":42,"已解锁武将列表":[3,"x",99,-1,5],"待解锁武将列表":"关羽",)"
       R"("拥有永久坐骑":"true","已完成新手引导":true})",
       R"({"上一关击败武将":-1,"已解锁武将列表":[3,5],"待解锁武将列表":[],)"
       R"("坐骑视频观看次数":3,"拥有永久坐骑":false,"已完成新手引导":true})",
       {"上一关击败武将", "已解锁武将列表", "待解锁武将列表", "拥有永久坐骑"}},
      {R"({"上一关击败武将":99999999999,"待解锁武将列表":[4],"坐骑视频观看次数":null})",
       R"({"上一关击败武将":-1,"已解锁武将列表":[],"待解锁武将列表":[4],)"
       R"("坐骑视频观看次数":3,"拥有永久坐骑":false,"已完成新手引导":false})",
       {"上一关击败武将", "坐骑视频观看次数"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::vector<std::string> bad;
    auto d = PlayerData::fromStoredText(c.text, &bad);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->toStoredText(), c.record);
    // The vector comparison also fixes the order of the names and rules out repeats.
    EXPECT_EQ(bad, c.badFields);
  }
}

namespace {
using StartUp = TestWorld;
}  // namespace

TEST_F(StartUp, ADamagedRecordKeepsItsGoodFieldsAndTheOriginalIsKeptAside) {
  // Two fields are damaged, 2.0 for a count and 1 for a boolean; the other four must survive
  // start-up unchanged.
  const std::string stored = R"({"上一关击败武将":4,"已解锁武将列表":[3,4],"待解锁武将列表":[5],)"
                             R"("坐骑视频观看次数":2.0,"拥有永久坐骑":true,"已完成新手引导":1})";
  engine::KeyValueStore::setString("PlayerData", stored);
  writeAsset("Scenes/Start.json",
             R"({"objects":[{"name":"GameInit","components":[{"type":"GameInit"}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Start"));
  const PlayerData& d = GameGlobal::当前角色;
  EXPECT_EQ(d.上一关击败武将, 武将::关羽);
  EXPECT_EQ(d.已解锁武将列表, (std::vector<武将>{武将::张飞, 武将::关羽}));
  EXPECT_EQ(d.待解锁武将列表, std::vector<武将>{武将::赵云});
  EXPECT_TRUE(d.拥有永久坐骑);
  EXPECT_EQ(d.坐骑视频观看次数, 3);
  EXPECT_FALSE(d.已完成新手引导);
  // The copy is the whole original text, not just the damaged fields, and the main key is
  // rewritten at once with the repaired record.
  EXPECT_EQ(engine::KeyValueStore::getString("PlayerData.bad"), stored);
  EXPECT_EQ(engine::KeyValueStore::getString("PlayerData"), d.toStoredText());
  // Both damaged fields share a single error line, their names joined by a comma.
  EXPECT_EQ(errorCount(), 1);
  EXPECT_TRUE(logged("坐骑视频观看次数, 已完成新手引导", engine::LogLevel::Error));
}
