/*
 * Checks how tab-separated tables are loaded, from the split into lines and columns to the error
 * log. A test hands a ProbeTable and a TextReader over its text to ConfigParserManager::Push, then
 * LoadAllFiles calls back into the table for each data line, where a lambda reads the columns in
 * order. A read that fails throws, which ends that row and leaves an entry in ErrorStr. The
 * manager's tables and errors are static, so the fixture clears them around each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/common/ConfigParserBase.h"
#include "core/common/ConfigParserManager.h"
#include "core/common/TextReader.h"

namespace {

using Common::ConfigParserManager;

// A table whose row decoder is supplied by the test; it exposes the column reads.
class ProbeTable : public Common::ConfigParserBase {
 public:
  using ConfigParserBase::ReadFloat;
  using ConfigParserBase::ReadNumber;
  using ConfigParserBase::ReadString;

  // Gets the table itself as argument, so the lambda can call the column reads. Left empty, rows
  // are only counted.
  std::function<void(ProbeTable&)> decode;
  // Not owned, and may be shared by several tables to record the order between them; null turns
  // the recording off.
  std::vector<std::string>* events = nullptr;
  int calls = 0;

  void ReadOneLine() override {
    // Counted before decoding, so a row whose decoder throws is still in the total.
    ++calls;
    if (decode) decode(*this);
  }
  void OnReset() override { note("reset"); }
  void OnCheck() override { note("check"); }

 private:
  void note(const std::string& what) {
    if (events) events->push_back(szFileName + " " + what);
  }
};

struct Row {
  std::string name;
  int number = 0;
  float value = 0;
  bool operator==(const Row&) const = default;
};

class ConfigParserTest : public testing::Test {
 protected:
  void SetUp() override { reset(); }
  void TearDown() override { reset(); }
  // Destroys the registered tables too, so a reference returned by loadRows must not be used after
  // it.
  static void reset() {
    ConfigParserManager::Files.clear();
    ConfigParserManager::ErrorStr.clear();
  }

  // Registers a table reading name, int, float per row, and loads it.
  ProbeTable& loadRows(const std::string& text, const std::string& file = "Data/表.txt") {
    auto table = std::make_unique<ProbeTable>();
    // The row is stored only after all three reads, so a read that throws leaves nothing behind in
    // rows.
    table->decode = [this](ProbeTable& t) {
      Row row;
      row.name = t.ReadString();
      row.number = t.ReadNumber();
      row.value = t.ReadFloat();
      rows.push_back(row);
    };
    // The manager takes ownership of the table; the cast back is valid because the object just
    // pushed is a ProbeTable.
    auto& pushed = static_cast<ProbeTable&>(ConfigParserManager::Push(
        std::move(table), std::make_unique<Common::TextReader>(text), file));
    ConfigParserManager::LoadAllFiles();
    return pushed;
  }

  std::vector<Row> rows;
};

TEST_F(ConfigParserTest, DecodesDataLinesAndSkipsCommentsBlankAndTabOnlyLines) {
  ProbeTable& table = loadRows(
      "// name\tnumber\tvalue\n"
      "\n"
      "\t\t\t\n"
      "a\t1\t1.5\tunread\textra\n"
      "\tb\t\t-2\t\t\t0.25\t\n");
  // Only the last two lines reach the decoder. Columns left unread are no error, and leading,
  // repeated and trailing tabs make no columns.
  EXPECT_EQ(table.calls, 2);
  EXPECT_EQ(rows, (std::vector<Row>{{"a", 1, 1.5f}, {"b", -2, 0.25f}}));
  EXPECT_EQ(ConfigParserManager::ErrorStr, "");
  EXPECT_EQ(table.szFileName, "Data/表.txt");
  // The reader is dropped once its table has been loaded, while the table itself stays.
  EXPECT_EQ(table.Reader, nullptr);
}

TEST_F(ConfigParserTest, EachFailedLineIsRecordedWithItsPhysicalLineNumber) {
  testing::internal::CaptureStderr();
  // Every kind of line end, a comment, a blank and a tab-only line come before the
  // failures, and all of them count in the numbering.
  loadRows(
      "// header\r\n"
      "ok\t1\t1\r"
      "bad\tx\t1\n"
      "\n"
      "\t\r\n"
      "ok\t2\t2\n"
      "short\t3",
      "Data/测试表.txt");
  const std::string console = testing::internal::GetCapturedStderr();

  const std::string& errors = ConfigParserManager::ErrorStr;
  // Lines count from 1, and "\r\n", "\r" and "\n" each end one line: header 1, ok 2, bad 3, blank
  // 4, tab-only 5, ok 6, short 7. The last one counts without a line end.
  const std::string first = "Data/测试表.txt: 3----Exception:";
  const std::string second = "Data/测试表.txt: 7----Exception:";
  ASSERT_EQ(errors.rfind(first, 0), 0u) << errors;
  // The second entry must start right after the first newline, and the next newline must be the
  // last character: exactly two entries of one line each.
  const std::size_t split = errors.find('\n') + 1;
  EXPECT_EQ(errors.compare(split, second.size(), second), 0) << errors;
  EXPECT_EQ(errors.find('\n', split), errors.size() - 1) << errors;
  EXPECT_NE(errors.find("\"x\""), std::string::npos) << "the bad text is named: " << errors;

  EXPECT_EQ(rows, (std::vector<Row>{{"ok", 1, 1}, {"ok", 2, 2}}));
  EXPECT_NE(console.find("Data/测试表.txt: 3\n"), std::string::npos) << console;
  EXPECT_NE(console.find("Data/测试表.txt: 7\n"), std::string::npos) << console;
}

TEST_F(ConfigParserTest, DoubleSlashInsideAValueMakesTheWholeLineAComment) {
  ProbeTable& table = loadRows("a\t1\t2\tsee http://example\n");
  EXPECT_EQ(table.calls, 0);
  EXPECT_EQ(ConfigParserManager::ErrorStr, "");
}

TEST_F(ConfigParserTest, EmptyCellShiftsLaterColumnsLeft) {
  // The empty number cell vanishes, so the float lands in the number column...
  loadRows("a\t\t1.5\n");
  // The columns are "a" and "1.5", and ReadNumber refuses the fraction.
  EXPECT_NE(ConfigParserManager::ErrorStr.find(": 1----Exception:"), std::string::npos);
  // ...or the row runs out of columns.
  loadRows("a\t\t7\n");
  // Here 7 is a good number, but ReadFloat finds no third column. Each load starts with an empty
  // ErrorStr, so this entry comes from the second text.
  EXPECT_NE(ConfigParserManager::ErrorStr.find(": 1----Exception:"), std::string::npos);
  EXPECT_NE(ConfigParserManager::ErrorStr.find("column 3"), std::string::npos)
      << ConfigParserManager::ErrorStr;
  EXPECT_TRUE(rows.empty());
}

TEST_F(ConfigParserTest, NumbersMustFillTheirWholeColumn) {
  // An empty optional means that the text must be refused when read as that type.
  struct Case {
    std::string text;
    std::optional<int> number;
    std::optional<float> value;
  };
  // The float nearest to 2147483647 is 2147483648. The lowest int is written as a subtraction
  // because 2147483648 does not fit in an int literal. 2147483648 overflows only the int read,
  // while 1e50 is beyond the float range as well. Spaces are not trimmed.
  const std::vector<Case> cases = {
      {"0", 0, 0.f},
      {"42", 42, 42.f},
      {"-5", -5, -5.f},
      {"+7", 7, 7.f},
      {"2147483647", 2147483647, 2147483648.f},
      {"-2147483648", -2147483647 - 1, -2147483648.f},
      {"2147483648", std::nullopt, 2147483648.f},
      {"1.5", std::nullopt, 1.5f},
      {"-0.25", std::nullopt, -0.25f},
      {"1e3", std::nullopt, 1000.f},
      {"2.5E-1", std::nullopt, 0.25f},
      {".5", std::nullopt, 0.5f},
      {"5.", std::nullopt, 5.f},
      {"-", std::nullopt, std::nullopt},
      {".", std::nullopt, std::nullopt},
      {"1e", std::nullopt, std::nullopt},
      {"12a", std::nullopt, std::nullopt},
      {"1,5", std::nullopt, std::nullopt},
      {" 5", std::nullopt, std::nullopt},
      {"5 ", std::nullopt, std::nullopt},
      {"+-5", std::nullopt, std::nullopt},
      {"+", std::nullopt, std::nullopt},
      {"0x10", std::nullopt, std::nullopt},
      {"abc", std::nullopt, std::nullopt},
      {"inf", std::nullopt, std::nullopt},
      {"nan", std::nullopt, std::nullopt},
      {"1e50", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Both stay empty when the read throws, since the assignment in the lambda is then never
    // reached.
    std::optional<int> number;
    std::optional<float> value;
    // Each type gets its own load, because a failed first read would end the row before the second
    // one.
    for (bool asFloat : {false, true}) {
      reset();
      auto table = std::make_unique<ProbeTable>();
      table->decode = [&](ProbeTable& t) {
        if (asFloat) {
          value = t.ReadFloat();
        } else {
          number = t.ReadNumber();
        }
      };
      ConfigParserManager::Push(std::move(table),
                                std::make_unique<Common::TextReader>(c.text + "\n"), "t");
      ConfigParserManager::LoadAllFiles();
      const bool parsed = asFloat ? c.value.has_value() : c.number.has_value();
      EXPECT_EQ(ConfigParserManager::ErrorStr.empty(), parsed) << ConfigParserManager::ErrorStr;
    }
    EXPECT_EQ(number, c.number);
    EXPECT_EQ(value, c.value);
  }
}

TEST_F(ConfigParserTest, AnyFailureOfADecoderCostsOnlyItsLine) {
  auto table = std::make_unique<ProbeTable>();
  table->decode = [](ProbeTable& t) {
    // An int is not a std::exception, so the loader has to catch more than that family to go on to
    // the next line.
    if (t.ReadString() == "boom") throw 42;
  };
  ProbeTable& probe = static_cast<ProbeTable&>(ConfigParserManager::Push(
      std::move(table), std::make_unique<Common::TextReader>("boom\nfine\n"), "t"));
  ConfigParserManager::LoadAllFiles();
  EXPECT_EQ(probe.calls, 2);
  EXPECT_EQ(ConfigParserManager::ErrorStr.rfind("t: 1----Exception:", 0), 0u);
  EXPECT_EQ(ConfigParserManager::ErrorStr.find("t: 2"), std::string::npos);
}

TEST_F(ConfigParserTest, LoadAllFilesRunsThreePassesOverTablesInRegistrationOrder) {
  std::vector<std::string> events;
  for (const char* name : {"A", "B"}) {
    auto table = std::make_unique<ProbeTable>();
    table->events = &events;
    table->decode = [&events](ProbeTable& t) { events.push_back(t.szFileName + " row"); };
    // Table B has no reader: it is skipped without an error.
    std::unique_ptr<Common::TextReader> reader;
    if (std::string(name) == "A") reader = std::make_unique<Common::TextReader>("x\n");
    ConfigParserManager::Push(std::move(table), std::move(reader), name);
  }
  // Left over from an earlier load; it must be gone afterwards.
  ConfigParserManager::ErrorStr = "stale\n";
  ConfigParserManager::LoadAllFiles();

  // Each pass covers both tables before the next begins. B gives no rows but is still reset and
  // checked.
  EXPECT_EQ(events,
            (std::vector<std::string>{"A reset", "B reset", "A row", "A check", "B check"}));
  EXPECT_EQ(ConfigParserManager::ErrorStr, "");
}

}  // namespace
