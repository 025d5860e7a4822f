// The stored form of the player record: compact, keys in order, generals as integers, and
// lenient about missing keys but never about values of the wrong kind.
#include <gtest/gtest.h>

#include "core/PlayerData.h"

TEST(PlayerDataTest, NewPlayerRecordHasTheExactStoredForm) {
  PlayerData d;
  d.Init();
  EXPECT_EQ(d.toStoredText(),
            R"({"上一关击败武将":-1,"已解锁武将列表":[3],"待解锁武将列表":[],)"
            R"("坐骑视频观看次数":3,"拥有永久坐骑":false,"已完成新手引导":false})");
}

TEST(PlayerDataTest, RecordReadsBackWhatWasStored) {
  PlayerData d;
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

TEST(PlayerDataTest, TextsThatAreNotARecordAreRejected) {
  for (const char* text : {"", "garbage", "[1,2]", R"({"已解锁武将列表":"张飞"})",
                           R"({"坐骑视频观看次数":1.5})", R"({"已完成新手引导":1})",
                           R"({"待解锁武将列表":[3,"x"]})", R"({"上一关击败武将":99999999999})"}) {
    EXPECT_FALSE(PlayerData::fromStoredText(text)) << text;
  }
}
