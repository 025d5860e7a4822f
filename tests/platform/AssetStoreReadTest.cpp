// The asset store's reading: whole files in one read, binary-safe, and a file that appears
// after a failed look-up is found on the next one (only files found are remembered).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetStore.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using engine::AssetStore;

namespace {
class AssetStoreRead : public TestWorld {};
}  // namespace

TEST_F(AssetStoreRead, ReadsWholeFilesExactlyAndRefusesWhatIsNoFile) {
  std::string binary;
  for (int i = 0; i < 70000; ++i) binary.push_back(static_cast<char>(i * 7));  // NULs too
  const struct {
    const char* name;
    std::string contents;
  } files[] = {
      {"empty", ""}, {"one line", "主城\n"}, {"binary, larger than a stream buffer", binary}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.name);
    const fs::path file = assetDir_ / "file.bin";
    std::ofstream(file, std::ios::binary | std::ios::trunc) << f.contents;
    const auto read = AssetStore::readWholeFile(file);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, f.contents);
  }
  EXPECT_FALSE(AssetStore::readWholeFile(assetDir_ / "absent.bin"));
  EXPECT_FALSE(AssetStore::readWholeFile(assetDir_)) << "a folder is no file";
}

TEST_F(AssetStoreRead, AFileWrittenAfterAFailedLookUpIsFound) {
  EXPECT_FALSE(AssetStore::locate("Late/thing"));
  // Written behind the store's back (no clearCache), as a folder being filled would be.
  fs::create_directories(assetDir_ / "Late");
  std::ofstream(assetDir_ / "Late" / "thing.txt") << "here";
  ASSERT_TRUE(AssetStore::locate("Late/thing"));
  EXPECT_EQ(AssetStore::text("Late/thing").value_or(""), "here");
}
