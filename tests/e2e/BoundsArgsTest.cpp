// `sanguo sim` refuses arguments that cannot make a run (not finite, a step its float time
// cannot hold, a frame count past its counter) with exit code 2 and says which; and the
// end-to-end runner fails a test on sanitizer output from the child, whatever its exit code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RunSim.h"

namespace {
struct ArgsCase {
  std::vector<std::string> args;
  int exitCode;
  const char* says;  ///< on standard error; null: nothing asked
};
}  // namespace

TEST(BoundsArgs, ArgumentsThatCannotMakeARunExitWithTwo) {
  const ArgsCase cases[] = {
      {{"--seconds", "1e300"}, 2, "--seconds"},
      {{"--seconds", "nan"}, 2, "--seconds"},
      {{"--seconds", "inf"}, 2, "--seconds"},
      {{"--seconds", "-1"}, 2, "--seconds"},
      {{"--seconds", "1e10"}, 2, "more than"},
      {{"--seconds", "100000", "--dt", "0.00001"}, 2, "more than"},
      {{"--dt", "1e-300"}, 2, "--dt"},
      {{"--dt", "nan"}, 2, "--dt"},
      {{"--dt", "0"}, 2, "--dt"},
      {{"--dt", "1e300"}, 2, "--dt"},
      {{"--frames", "1e30"}, 2, "--frames"},
      {{"--frames", "-3"}, 2, "--frames"},
      {{"--frames", "2000000000"}, 2, "--frames"},
      {{"--seconds", "0"}, 0, nullptr},
      {{"--frames", "2", "--dt", "0.5"}, 0, nullptr},
      {{"--seconds", "1", "--dt", "0.25"}, 0, nullptr},
  };
  for (const ArgsCase& c : cases) {
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    SCOPED_TRACE(line);
    SimRun run = runSim(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.errors;
    if (c.says) {
      EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    }
  }
}

TEST(BoundsArgs, SanitizerReportsOnTheChildsErrorOutputAreFound) {
  struct Case {
    const char* errors;
    const char* mark;  ///< null: none
  } cases[] = {
      {"a.cpp:3:5: runtime error: 1e+20 is outside the range of representable values",
       "runtime error:"},
      {"==12==ERROR: AddressSanitizer: heap-use-after-free on address", "ERROR: AddressSanitizer"},
      {"==12==ERROR: LeakSanitizer: detected memory leaks", "LeakSanitizer"},
      {"error: cannot load scene Nowhere\n", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    const char* found = sanitizerReport(c.errors);
    EXPECT_STREQ(found ? found : "", c.mark ? c.mark : "") << c.errors;
  }
}
