// The store against what shares its folder: one running game writes at a time, a save never
// goes over a record written after its own was read, and the reader takes only a regular
// file of bounded size, never waits on one, and never writes through a planted link.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreFile.h"
#include "tests/support/TestWorld.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;
namespace storefile = engine::storefile;

namespace {
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

std::vector<fs::path> named(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind(prefix, 0) == 0) out.push_back(e.path());
  }
  return out;
}

const char* const OURS = R"({"PlayerData":"ours"})";
const char* const THEIRS = R"({"PlayerData":"theirs"})";
const char* const DIVERGED = "另一个窗口保存了更新的进度，这里的进度不再保存";
}  // namespace

using StoreWriters = TestWorld;

TEST_F(StoreWriters, ASecondGameOnTheFolderReadsTheRecordButNeverWritesIt) {
  writeFile(saveDir_ / "store.json", OURS);
  storefile::FolderClaim other;
  std::error_code why;
  EXPECT_EQ(other.take(saveDir_, why), storefile::FolderClaim::State::Busy)
      << "the store opened at set-up holds the claim";
  // The store moves elsewhere, another game takes the folder, and the store comes back
  // second.
  KeyValueStore::open(saveDir_.parent_path() / "elsewhere");
  ASSERT_EQ(other.take(saveDir_, why), storefile::FolderClaim::State::Held);
  KeyValueStore::open(saveDir_);
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "ours");
  EXPECT_FALSE(KeyValueStore::saving());
  EXPECT_EQ(KeyValueStore::notice(), "游戏已在另一个窗口打开，这里的进度不会保存");
  EXPECT_EQ(timesLogged("in use by another running copy of the game"), 1);
  KeyValueStore::setString("PlayerData", "mine");
  EXPECT_EQ(readFile(saveDir_ / "store.json"), OURS);
  EXPECT_EQ(errorCount(), 1) << "no false word of a failed save";

  other.release();
  KeyValueStore::open(saveDir_);
  EXPECT_TRUE(KeyValueStore::saving());
  EXPECT_EQ(KeyValueStore::notice(), "");
  KeyValueStore::setString("PlayerData", "mine");
  EXPECT_EQ(readFile(saveDir_ / "store.json"), R"({"PlayerData":"mine"})");
}

// Another writer that took no claim (an older build, a second tab without locks) changes
// the record between this run's read and its save.
struct ChangeCase {
  const char* name;
  const char* before;  ///< store.json when the store opens; null: none
  std::function<void(const fs::path& record)> change;
  std::optional<std::string> after;  ///< store.json left by the other writer; nullopt: none
};

TEST_F(StoreWriters, ASaveNeverGoesOverARecordWrittenAfterItsOwnWasRead) {
  const ChangeCase cases[] = {
      {"another record saved", OURS, [](const fs::path& r) { writeFile(r, THEIRS); }, THEIRS},
      {"a record saved where none was", nullptr, [](const fs::path& r) { writeFile(r, THEIRS); },
       THEIRS},
      {"the record removed", OURS, [](const fs::path& r) { fs::remove(r); }, std::nullopt},
      {"the record turned unreadable", OURS, [](const fs::path& r) { writeFile(r, "{torn"); },
       "{torn"},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    fs::remove(saveDir_ / "store.json");
    if (c.before) writeFile(saveDir_ / "store.json", c.before);
    KeyValueStore::open(saveDir_);
    KeyValueStore::setString("PlayerData", "first save lands");
    c.change(saveDir_ / "store.json");
    KeyValueStore::setString("PlayerData", "second save");
    if (c.after) {
      EXPECT_EQ(readFile(saveDir_ / "store.json"), *c.after);
    } else {
      EXPECT_FALSE(fs::exists(saveDir_ / "store.json"));
    }
    EXPECT_FALSE(KeyValueStore::saving());
    EXPECT_EQ(KeyValueStore::notice(), DIVERGED);
    EXPECT_EQ(timesLogged("was saved by another copy of the game after this run read it"), 1);
    EXPECT_FALSE(logged("the previous record stays", engine::LogLevel::Error));
    KeyValueStore::setString("PlayerData", "third save");
    EXPECT_EQ(errorCount(), 1) << "said once";
  }
}

TEST_F(StoreWriters, AReloadTakesANewerRecordOnlyWhenThisRunHasNothingUnsaved) {
  writeFile(saveDir_ / "store.json", OURS);
  KeyValueStore::open(saveDir_);
  writeFile(saveDir_ / "store.json", THEIRS);
  KeyValueStore::reload();
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "theirs");
  KeyValueStore::setString("PlayerData", "after theirs");
  EXPECT_EQ(readFile(saveDir_ / "store.json"), R"({"PlayerData":"after theirs"})");

  // A save that failed leaves this run's change in memory: a reload must not drop it, and
  // the next save must not put it over the newer record either.
  storefile::setFaultHook([](storefile::Step step, const fs::path&) {
    return step == storefile::Step::Write ? std::make_error_code(std::errc::no_space_on_device)
                                          : std::error_code();
  });
  KeyValueStore::setString("PlayerData", "unsaved");
  storefile::setFaultHook({});
  writeFile(saveDir_ / "store.json", THEIRS);
  KeyValueStore::reload();
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "unsaved");
  KeyValueStore::setString("PlayerData", "unsaved again");
  EXPECT_EQ(readFile(saveDir_ / "store.json"), THEIRS);
  EXPECT_EQ(KeyValueStore::notice(), DIVERGED);
}

using StoreReaders = TestWorld;

// Each row puts something at store.json that must not be read: the store opens at once,
// starts empty and memory-only, and moves the thing aside without following it.
struct RefusedCase {
  const char* name;
  std::function<void(const fs::path& record)> make;
  const char* why;  ///< in the one logged error
  fs::file_type keptAs;
};

TEST_F(StoreReaders, OnlyARegularFileOfBoundedSizeIsRead) {
  const RefusedCase cases[] = {
      {"a FIFO with no writer", [](const fs::path& r) { ASSERT_EQ(::mkfifo(r.c_str(), 0644), 0); },
       "not a regular file", fs::file_type::fifo},
      {"a link to /dev/zero", [](const fs::path& r) { fs::create_symlink("/dev/zero", r); },
       "not a regular file", fs::file_type::symlink},
      {"a file over the size limit",
       [](const fs::path& r) {
         writeFile(r, "{\"PlayerData\":\"" + std::string(storefile::MAX_FILE_BYTES, 'x') + "\"}");
       },
       "larger than the 1 MiB", fs::file_type::regular},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    fs::remove_all(saveDir_);
    fs::create_directories(saveDir_);
    c.make(saveDir_ / "store.json");
    KeyValueStore::open(saveDir_);
    EXPECT_TRUE(KeyValueStore::all().empty());
    EXPECT_FALSE(KeyValueStore::saving());
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(logged(c.why, engine::LogLevel::Error));
    auto kept = named(saveDir_, "store.json.unreadable.");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(fs::symlink_status(kept[0]).type(), c.keptAs);
    KeyValueStore::setString("PlayerData", "new");
    EXPECT_FALSE(fs::exists(fs::symlink_status(saveDir_ / "store.json")));
  }
}

TEST_F(StoreReaders, ASaveThatWouldNotReadBackIsNotWritten) {
  writeFile(saveDir_ / "store.json", OURS);
  KeyValueStore::open(saveDir_);
  KeyValueStore::setString("PlayerData", std::string(storefile::MAX_FILE_BYTES, 'x'));
  EXPECT_EQ(readFile(saveDir_ / "store.json"), OURS);
  EXPECT_FALSE(KeyValueStore::saving());
  EXPECT_EQ(KeyValueStore::notice(), "存档过大无法保存，这次的进度不会保存");
  EXPECT_EQ(timesLogged("more than a store may hold"), 1);
}

TEST_F(StoreReaders, ALinkAtATemporaryPathIsNeverWrittenThrough) {
  const fs::path victim = saveDir_.parent_path() / "victim";
  writeFile(victim, "untouched");
  // Where an older build wrote, and, through the seam, the very name this save picks, just
  // before it is opened.
  fs::create_symlink(victim, saveDir_ / "store.json.tmp");
  int planted = 0;
  storefile::setFaultHook([&](storefile::Step step, const fs::path& path) {
    if (step == storefile::Step::Open &&
        path.filename().string().find(".tmp") != std::string::npos && planted++ == 0) {
      fs::create_symlink(victim, path);
    }
    return std::error_code();
  });
  KeyValueStore::setString("PlayerData", "new");
  storefile::setFaultHook({});
  EXPECT_EQ(planted, 2) << "the planted name is passed over for another";
  EXPECT_EQ(readFile(victim), "untouched");
  EXPECT_EQ(fs::symlink_status(saveDir_ / "store.json").type(), fs::file_type::regular);
  EXPECT_EQ(readFile(saveDir_ / "store.json"), R"({"PlayerData":"new"})");
  EXPECT_EQ(errorCount(), 0);

  // The next game to claim the folder clears what is left, links included, never their
  // targets.
  KeyValueStore::open(saveDir_);
  EXPECT_TRUE(named(saveDir_, "store.json.tmp").empty());
  EXPECT_EQ(readFile(victim), "untouched");
}

TEST_F(StoreReaders, ASaveWhoseFolderCannotBeSyncedIsNotCalledLost) {
  storefile::setFaultHook([&](storefile::Step step, const fs::path& path) {
    return step == storefile::Step::Sync && path == saveDir_
               ? std::make_error_code(std::errc::io_error)
               : std::error_code();
  });
  KeyValueStore::setString("PlayerData", "new");
  storefile::setFaultHook({});
  EXPECT_EQ(readFile(saveDir_ / "store.json"), R"({"PlayerData":"new"})");
  EXPECT_TRUE(logged("may not outlast a power loss", engine::LogLevel::Error));
  EXPECT_FALSE(logged("the previous record stays", engine::LogLevel::Error));
  KeyValueStore::setString("PlayerData", "newer");
  EXPECT_EQ(readFile(saveDir_ / "store.json"), R"({"PlayerData":"newer"})")
      << "the save counts as made: the next one is not taken for another writer's";
}
