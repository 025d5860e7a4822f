// The log in a long run: it keeps its newest lines and counts the ones it dropped, and an
// error that recurs (every frame, with other lines between) stays one line with a count.
#include <gtest/gtest.h>

#include <string>

#include "platform/log/Log.h"

namespace {
using engine::Log;
using engine::LogLevel;

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::clear();
    Log::setEcho(false);
  }
  void TearDown() override { Log::clear(); }
};

TEST_F(LogTest, KeepsTheNewestLinesAndErrorsBeforeInfoAndCountsTheDroppedOnes) {
  const std::size_t extra = 24;
  std::size_t errors = 0;
  for (std::size_t i = 0; i < Log::MAX_LINES + extra; ++i) {
    if (i % 5 == 0) {
      Log::error("error " + std::to_string(i));
      ++errors;
    } else {
      Log::info("line " + std::to_string(i));
    }
  }
  ASSERT_EQ(Log::lines().size(), Log::MAX_LINES);
  EXPECT_EQ(Log::dropped(), extra);
  EXPECT_EQ(Log::droppedErrors(), 0u) << "the oldest info lines went first";
  std::size_t kept = 0;
  for (const auto& line : Log::lines()) kept += line.level == LogLevel::Error;
  EXPECT_EQ(kept, errors);
  EXPECT_EQ(Log::lines().front().text, "error 0");
  EXPECT_EQ(Log::lines().back().text, "line " + std::to_string(Log::MAX_LINES + extra - 1));

  // With nothing but errors left, the oldest error goes.
  Log::clear();
  for (std::size_t i = 0; i < Log::MAX_LINES + 3; ++i) Log::error("fault " + std::to_string(i));
  EXPECT_EQ(Log::droppedErrors(), 3u);
  EXPECT_EQ(Log::lines().front().text, "fault 3");
  Log::clear();
  EXPECT_EQ(Log::dropped(), 0u);
  EXPECT_TRUE(Log::lines().empty());
}

TEST_F(LogTest, ARecurringErrorIsOneLineWithItsCountAndItsLatestWrite) {
  const std::uint64_t before = Log::writes();
  for (int frame = 0; frame < 500; ++frame) {
    Log::error("advert host: its answers are not a JSON list");
    Log::info("frame " + std::to_string(frame));
    if (frame % 100 == 0) Log::error("another fault " + std::to_string(frame));
  }
  EXPECT_EQ(Log::writes() - before, 1005u);
  int errorLines = 0;
  const engine::LogLine* repeated = nullptr;
  for (const auto& line : Log::lines()) {
    if (line.level != LogLevel::Error) continue;
    ++errorLines;
    if (line.text == "advert host: its answers are not a JSON list") repeated = &line;
  }
  EXPECT_EQ(errorLines, 1 + 5) << "the recurring error once, each different one once";
  ASSERT_NE(repeated, nullptr);
  EXPECT_EQ(repeated->repeats, 500);
  EXPECT_EQ(repeated->write, Log::writes() - 1) << "its latest write, before the last info";

  // Info lines are never folded: each may be a step a reader follows.
  Log::info("same");
  Log::info("same");
  EXPECT_EQ(Log::lines().back().repeats, 1);
  EXPECT_EQ(Log::lines()[Log::lines().size() - 2].text, "same");
}

TEST_F(LogTest, AnErrorBeyondTheWindowOfRecentErrorsIsWrittenAgain) {
  Log::error("old fault");
  for (std::size_t i = 0; i < Log::REPEAT_WINDOW; ++i) Log::error("fault " + std::to_string(i));
  Log::error("old fault");
  int copies = 0;
  for (const auto& line : Log::lines()) copies += line.text == "old fault";
  EXPECT_EQ(copies, 2);
}

}  // namespace
