// The key-value store survives a reopen; whatever it cannot read is kept aside under a name
// of its own and never written over; a failed save leaves the previous record and no
// temporary file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <optional>
#include <set>

#include "platform/store/KeyValueStore.h"
#include "platform/store/StoreFile.h"
#include "tests/support/TestWorld.h"

using engine::KeyValueStore;
namespace fs = std::filesystem;
namespace storefile = engine::storefile;
using Step = storefile::Step;

namespace {
// A path that cannot be opened yields an empty string rather than an exception, so a missing
// record shows up as a failed comparison. Binary mode keeps the comparison byte for byte.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Searching backwards from position 0 can match only at the start of the name, which makes this a
// prefix test. Directory order is unspecified, so callers either expect a single copy or gather
// the contents in a set.
std::vector<fs::path> keptCopies(const fs::path& dir) {
  std::vector<fs::path> out;
  for (auto& e : fs::directory_iterator(dir)) {
    if (e.path().filename().string().rfind("store.json.unreadable.", 0) == 0) {
      out.push_back(e.path());
    }
  }
  return out;
}

// The prefix takes in both a bare "store.json.tmp" and names with a suffix, such as the process
// id. Each comparison adds 0 or 1.
int temporaryFiles(const fs::path& dir) {
  int n = 0;
  for (auto& e : fs::directory_iterator(dir)) {
    n += e.path().filename().string().rfind("store.json.tmp", 0) == 0;
  }
  return n;
}

/// Fails one step with an error, as the system would; cleared when the test ends.
struct Faults {
  // Read afresh at each step, so a test may fill it after construction. Left empty, the hook only
  // records.
  std::vector<std::pair<Step, std::errc>> failing;
  std::vector<std::pair<Step, std::string>> trace;
  Faults() {
    // The hook holds a pointer to this object, so the object must not be copied or moved while the
    // hook is set.
    storefile::setFaultHook([this](Step step, const fs::path& path) {
      // Recorded before the lookup, so a step that is made to fail is in the trace too. Only the
      // last path component is kept, which leaves the trace free of the test folder's location.
      trace.emplace_back(step, path.filename().string());
      for (auto& [s, e] : failing) {
        // The step alone decides, not the path: a Sync fault strikes the temporary file first,
        // before any rename, and an Open fault strikes every open while it is set.
        if (s == step) return std::make_error_code(e);
      }
      return std::error_code();
    });
  }
  ~Faults() { storefile::setFaultHook({}); }
};

const char* const OLD = R"({"PlayerData":"old"})";
}  // namespace

using Store = TestWorld;

TEST_F(Store, ValuesSurviveAReopenAndNoTemporaryFileIsLeft) {
  KeyValueStore::setString("PlayerData", "{\"a\":1}");
  KeyValueStore::setString("其他", "值");
  KeyValueStore::open(saveDir_);
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "{\"a\":1}");
  EXPECT_EQ(KeyValueStore::getString("其他"), "值");
  EXPECT_EQ(temporaryFiles(saveDir_), 0);
}

// The fixture has already opened the store, so the trace holds the save alone. Syncing the file
// first means the rename never gives the record's name to data not yet on disk; the last entry,
// "save", is the folder itself, synced so that the rename lasts.
TEST_F(Store, ASaveReadsTheRecordBackThenSyncsTheFileBeforeTheRenameAndTheFolderAfter) {
  Faults faults;
  KeyValueStore::setString("PlayerData", "new");
  const std::string tmp = "store.json.tmp." + std::to_string(::getpid());
  std::vector<std::pair<Step, std::string>> expected = {
      {Step::Open, "store.json"},   {Step::Open, tmp},   {Step::Write, tmp}, {Step::Sync, tmp},
      {Step::Rename, "store.json"}, {Step::Sync, "save"}};
  EXPECT_EQ(faults.trace, expected);
}

// Each row lays a stored file (or a folder in its place), fails one or two file steps, opens
// the store and saves once.
struct FailureCase {
  const char* name;
  const char* stored;  ///< what store.json holds; null: a folder stands in its place
  std::vector<std::pair<Step, std::errc>> failing;
  bool keptAside;                    ///< one copy aside holds what was stored
  std::optional<std::string> after;  ///< store.json after the save; nullopt: none
  const char* error;                 ///< a text of the one logged error
  const char* notice;                ///< what the player is told
};

TEST_F(Store, FailuresKeepWhatIsStored) {
  const std::string NEW = R"({"PlayerData":"new"})";
  // Valid JSON, but the number 5 is not a text, so this row reaches the keeping step without any
  // read fault.
  const char* const NON_TEXT = R"({"PlayerData":"old","次数":5})";
  const auto noPermission = std::pair{Step::Open, std::errc::permission_denied};
  const auto cannotKeep = std::pair{Step::Keep, std::errc::cross_device_link};
  const auto noRoomToKeep = std::pair{Step::Keep, std::errc::no_space_on_device};
  const char* const keptAside = "存档无法读取，已另存一份，这次的进度不会保存";
  const char* const keptInPlace = "存档无法读取，已原样保留，这次的进度不会保存";
  const char* const saveFailed = "进度保存失败，下次保存时再试";
  const FailureCase cases[] = {
      {"a folder in place of the file",
       nullptr,
       {},
       true,
       std::nullopt,
       "cannot be read",
       keptAside},
      {"no permission to open",
       OLD,
       {noPermission},
       true,
       std::nullopt,
       "cannot be read",
       keptAside},
      {"an I/O error on read",
       OLD,
       {{Step::Read, std::errc::io_error}},
       true,
       std::nullopt,
       "cannot be read",
       keptAside},
      {"unopenable and cannot be moved aside",
       OLD,
       {noPermission, cannotKeep},
       false,
       OLD,
       "left in place",
       keptInPlace},
      {"broken and cannot be moved aside",
       "{broken",
       {cannotKeep},
       false,
       "{broken",
       "left in place",
       keptInPlace},
      {"values not texts and no room to copy them aside",
       NON_TEXT,
       {noRoomToKeep},
       false,
       NON_TEXT,
       "left in place",
       keptInPlace},
      {"disk full on write",
       OLD,
       {{Step::Write, std::errc::no_space_on_device}},
       false,
       OLD,
       "cannot save",
       saveFailed},
      {"sync fails",
       OLD,
       {{Step::Sync, std::errc::io_error}},
       false,
       OLD,
       "cannot save",
       saveFailed},
      {"rename fails",
       OLD,
       {{Step::Rename, std::errc::cross_device_link}},
       false,
       OLD,
       "cannot save",
       saveFailed},
  };
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::Log::clear();
    // Also clears copies kept by the row before, which would otherwise upset the count below.
    fs::remove_all(saveDir_);
    fs::create_directories(saveDir_);
    if (c.stored) {
      std::ofstream(saveDir_ / "store.json", std::ios::binary) << c.stored;
    } else {
      fs::create_directories(saveDir_ / "store.json");
      // A file inside lets the check below prove that the folder was moved with its contents, not
      // replaced by an empty one.
      std::ofstream(saveDir_ / "store.json" / "inside") << "x";
    }
    {
      // Set before the open so that reading can fail as well as saving, and gone at the closing
      // brace so that the later reopen meets no faults.
      Faults faults;
      faults.failing = c.failing;
      KeyValueStore::open(saveDir_);
      KeyValueStore::setString("PlayerData", "new");
    }
    EXPECT_EQ(KeyValueStore::getString("PlayerData"), "new") << "the game plays on";
    auto kept = keptCopies(saveDir_);
    // Asserted rather than expected, because kept[0] is read next.
    ASSERT_EQ(kept.size(), c.keptAside ? 1u : 0u);
    if (c.keptAside) {
      EXPECT_EQ(c.stored ? readFile(kept[0]) : readFile(kept[0] / "inside"),
                c.stored ? c.stored : "x");
    }
    if (c.after) {
      EXPECT_EQ(readFile(saveDir_ / "store.json"), *c.after);
    } else {
      EXPECT_FALSE(fs::exists(saveDir_ / "store.json")) << "the run is not saved";
    }
    EXPECT_EQ(temporaryFiles(saveDir_), 0);
    // Both an open and a save ran, yet one error is allowed: a store that gave up saving at the
    // open must not report the save as a second failure.
    EXPECT_EQ(errorCount(), 1);
    EXPECT_TRUE(logged(c.error, engine::LogLevel::Error));
    EXPECT_EQ(KeyValueStore::notice(), c.notice);
    // Once the fault is gone the store reads and writes as ever.
    KeyValueStore::open(saveDir_);
    KeyValueStore::setString("PlayerData", "new");
    EXPECT_EQ(KeyValueStore::getString("PlayerData"), "new");
    // Rows left in place start this open with their old record still there. Even "{broken" must
    // not stop saving now that it can be moved aside.
    EXPECT_TRUE(KeyValueStore::saving());
    EXPECT_EQ(temporaryFiles(saveDir_), 0);
  }
}

// The five texts all differ, so if two copies shared a name, one text would be overwritten and
// missing from the set. "[]" parses as JSON but is not an object of keys and values.
TEST_F(Store, EveryKeptCopyHasANameOfItsOwn) {
  const std::string stored[] = {"{broken 1", "{broken 2", R"({"PlayerData":"{}","次数":5})",
                                R"({"PlayerData":"{}","次数":6})", "[]"};
  for (const std::string& text : stored) {
    std::ofstream(saveDir_ / "store.json", std::ios::binary | std::ios::trunc) << text;
    KeyValueStore::open(saveDir_);
  }
  std::set<std::string> kept;
  for (auto& p : keptCopies(saveDir_)) kept.insert(readFile(p));
  EXPECT_EQ(kept, std::set<std::string>(std::begin(stored), std::end(stored)));
  EXPECT_TRUE(logged("unreadable", engine::LogLevel::Error));
}

TEST_F(Store, ValuesThatAreNotTextsAreKeptAsideAndTheTextsAreRead) {
  const std::string original = R"({"PlayerData":"{}","次数":5,"表":{"a":1},"空":null})";
  std::ofstream(saveDir_ / "store.json") << original;
  KeyValueStore::open(saveDir_);
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "{}");
  EXPECT_FALSE(KeyValueStore::hasKey("次数"));
  EXPECT_EQ(errorCount(), 1);
  // The keys are listed in byte order, not in the file's order, which is 次数, 表, 空. The null counts
  // as a value that is not a text.
  EXPECT_TRUE(logged("(次数, 空, 表)", engine::LogLevel::Error));
  // The next write drops what the store cannot hold; the copy aside still has it.
  KeyValueStore::setString("其他", "值");
  auto kept = keptCopies(saveDir_);
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(readFile(kept[0]), original);
  KeyValueStore::open(saveDir_);
  EXPECT_EQ(KeyValueStore::getString("PlayerData"), "{}");
  EXPECT_EQ(KeyValueStore::getString("其他"), "值");
  // The count runs on from the first open, so 1 means that the second open logged nothing new.
  EXPECT_EQ(errorCount(), 1) << "the rewritten file reads cleanly";
}
