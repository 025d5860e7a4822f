// The key-value store survives a reopen, and an unreadable file, or one holding values that
// are not texts, is kept aside, not lost.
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

TEST_F(Store, ValuesThatAreNotTextsAreKeptAsideAndTheTextsAreRead) {
  const std::string original = R"({"PlayerData":"{}","次数":5,"表":{"a":1},"空":null})";
  std::ofstream(saveDir_ / "store.json") << original;
  KeyValueStore::open(saveDir_);
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "{}");
  EXPECT_FALSE(KeyValueStore::hasKey("次数"));
  EXPECT_EQ(errorCount(), 1);
  EXPECT_TRUE(logged("(次数, 空, 表)", engine::LogLevel::Error));
  // The next write drops what the store cannot hold; the copy aside still has it.
  KeyValueStore::setString("其他", "值");
  std::ifstream aside(saveDir_ / "store.json.unreadable");
  std::string kept((std::istreambuf_iterator<char>(aside)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, original);
  KeyValueStore::open(saveDir_);
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "{}");
  EXPECT_EQ(KeyValueStore::getString("其他"), "值");
  EXPECT_EQ(errorCount(), 1) << "the rewritten file reads cleanly";
}
