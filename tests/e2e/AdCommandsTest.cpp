// `sanguo sim`'s advert outcomes: --ads takes only the modes it knows, a script's "ad" line
// only the outcomes, and a line a fixed mode overrides is logged while the run goes on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;

namespace {
// One run of the simulator: its extra arguments, an optional script, and what must come of it.
struct AdRunCase {
  const char* name;
  std::vector<std::string> args;
  const char* script;  ///< null: none
  int exitCode;
  const char* says;  ///< on standard error, or an error line of the log
};
}  // namespace

TEST(AdCommands, BadModesAndAnswersAreRefusedAndAnOverriddenAnswerIsLogged) {
  const AdRunCase cases[] = {
      {"an unknown mode", {"--ads", "sometimes"}, nullptr, 2, "--ads"},
      {"show_fail is a script answer, not a mode", {"--ads", "show_fail"}, nullptr, 2, "--ads"},
      {"an unknown answer", {}, "{\"t\":0,\"ad\":\"maybe\"}\n", 2, "\"ad\" takes"},
      {"an answer that is not a text", {}, "{\"t\":0,\"ad\":true}\n", 2, "\"ad\" takes"},
      {"a fixed mode overrides the script",
       {"--ads", "finish"},
       "{\"t\":0,\"ad\":\"fail\"}\n",
       0,
       "ad: --ads fixes every outcome"},
      {"a scripted answer with no request waiting is kept",
       {},
       "{\"t\":0,\"ad\":\"fail\"}\n",
       0,
       nullptr},
  };
  for (const AdRunCase& c : cases) {
    SCOPED_TRACE(c.name);
    fs::path dir = makeTempDir("ad-commands");
    std::vector<std::string> args = c.args;
    // Each case gets a save directory of its own, so no record carries over from one run to the
    // next. Three frames are enough for a script line at time 0 to be handled.
    args.insert(args.end(), {"--frames", "3", "--save-dir", (dir / "save").string()});
    if (c.script) {
      writeFile(dir / "script.jsonl", c.script);
      args.insert(args.end(), {"--script", (dir / "script.jsonl").string()});
    }
    SimRun run = runSim(args);
    ASSERT_EQ(run.exitCode, c.exitCode) << run.errors;
    // A refused run is judged by its message on standard error alone. The state and the log are
    // examined only for runs that exit with 0.
    if (c.exitCode != 0) {
      EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
      continue;
    }
    // The list of host calls is in the output even when the script answers a request that was
    // never made.
    ASSERT_TRUE(run.state.contains("ads"));
    EXPECT_TRUE(run.state["ads"].is_array());
    auto errors = logTexts(run, "error");
    bool logged = std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
      // Testing c.says first keeps a null pointer out of find. For the case without a message both
      // sides of the comparison below are then false.
      return c.says && e.find(c.says) != std::string::npos;
    });
    EXPECT_EQ(logged, c.says != nullptr);
  }
}

TEST(AdCommands, TheOutputListsTheHostCallsOfTheRun) {
  // The scene holds nothing but an AdManager, so the exact list below can contain only calls that
  // this component makes by itself.
  fs::path dir = makeTempDir("ad-calls");
  writeFile(dir / "assets" / "Scenes" / "AdOnly.json",
            R"({"objects":[{"name":"广告","components":[{"type":"AdManager"}]}]})");
  SimRun run = runSim({"--scene", "AdOnly", "--frames", "3", "--assets", (dir / "assets").string(),
                       "--save-dir", (dir / "save").string(), "--dump", "AdManager"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  // Comparing the dumped text fixes the number of calls, their order and the order of the keys.
  EXPECT_EQ(run.state["ads"].dump(), R"([{"op":"systemInfo","ad":0}])");
  // The dump groups components by type name; index 0 is the scene's single AdManager.
  const auto& adapter = run.state["dump"]["AdManager"][0]["fields"];
  EXPECT_EQ(adapter["screenWidth"], 750) << "the answer came on a later frame of the run";
  EXPECT_EQ(adapter["platform"], "WX");
}
