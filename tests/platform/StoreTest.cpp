// The key-value store survives a reopen, and an unreadable file is kept aside, not lost.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/store/KeyValueStore.h"
#include "tests/support/TestWorld.h"

using engine::KeyValueStore;

using Store = TestWorld;

TEST_F(Store, ValuesSurviveAReopenAndNoTemporaryFileIsLeft) {
  KeyValueStore::setString("PlayerData", "{\"a\":1}");
  KeyValueStore::setString("其他", "值");
  KeyValueStore::open(saveDir_);
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "{\"a\":1}");
  EXPECT_EQ(KeyValueStore::getString("其他"), "值");
  EXPECT_FALSE(std::filesystem::exists(saveDir_ / "store.json.tmp"));
}

TEST_F(Store, UnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  std::ofstream(saveDir_ / "store.json") << "{broken";
  KeyValueStore::open(saveDir_);
  EXPECT_FALSE(KeyValueStore::hasKey("PlayerData"));
  EXPECT_TRUE(std::filesystem::exists(saveDir_ / "store.json.unreadable"));
  EXPECT_TRUE(logged("unreadable", engine::LogLevel::Error));
}
