// The grants on their own, where the scene lacks what they act on: a reward granted after a
// video must never reach through a hero, crate, drop rig or aim camera that is not there,
// and what it gives the record is still given and stored.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameGlobal.h"
#include "platform/store/KeyValueStore.h"
#include "tests/support/TestWorld.h"
#include "ui/奖励发放.h"

namespace {

class 奖励发放Test : public TestWorld {};

TEST_F(奖励发放Test, GrantsWithNothingToActOnAreSkippedAndTheRecordStillGains) {
  struct Row {
    const char* name;
    void (*grant)();
  };
  const Row rows[] = {
      {"mount", [] { 奖励发放::上马(nullptr); }},
      {"armour", [] { 奖励发放::武装(nullptr); }},
      {"speed", [] { 奖励发放::提速(nullptr); }},
      {"airdrop", [] { 奖励发放::呼叫空投(); }},
      {"supply", [] { 奖励发放::补给(nullptr, 奖励发放::高级补给金额); }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    row.grant();
  }
  奖励发放::投石车();
  EXPECT_TRUE(GameGlobal::投石车已启动) << "armed even with no aim camera in the scene";

  // The mount's views count down to the permanent mount, stored at every view.
  const int owed = GameGlobal::当前角色.坐骑视频观看次数;
  ASSERT_GT(owed, 1);
  for (int left = owed - 1; left >= 0; --left) {
    EXPECT_EQ(奖励发放::坐骑视频(nullptr), left);
    EXPECT_EQ(GameGlobal::当前角色.拥有永久坐骑, left == 0);
    EXPECT_EQ(engine::KeyValueStore::getString("PlayerData"), GameGlobal::当前角色.toStoredText());
  }

  奖励发放::招募(武将::赵云);
  EXPECT_EQ(GameGlobal::当前角色.已解锁武将列表, std::vector<武将>{武将::赵云});
  EXPECT_EQ(engine::KeyValueStore::getString("PlayerData"), GameGlobal::当前角色.toStoredText());
  EXPECT_EQ(errorCount(), 0);
}

}  // namespace
