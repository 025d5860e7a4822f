// A short scripted fight replayed through the real `sanguo sim` must end exactly where it
// ended when the golden record was written: the hero walks into one camp, falls, comes
// back, walks into a second one and falls again, with kills, chases, returns home, hit
// effects and avoidance round a tree and a rock along the way. Every unit's fields, every
// enemy mind, every animator and the log are compared field by field; floats may differ
// by rounding only. A change meant to alter the fight rewrites the record with
// SANGUO_UPDATE_GOLDEN=1 and says why in its commit.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
const fs::path DATA = fs::path(SANGUO_SOURCE_DIR) / "tests" / "e2e" / "data" / "battle";
constexpr double FLOAT_SLACK = 1e-4;  ///< relative, with an absolute floor of the same

/// What the record keeps of a run: the dumps and the log's texts (not their times, which
/// a frame of slack in a timer would move without changing the outcome).
Json recordOf(const Json& state) {
  Json out;
  out["frames"] = state["frames"];
  out["dump"] = state["dump"];
  Json log = Json::array();
  for (const Json& line : state["log"])
    log.push_back(line["level"].get<std::string>() + " " + line["text"].get<std::string>());
  out["log"] = log;
  return out;
}

void compare(const Json& want, const Json& got, const std::string& at,
             std::vector<std::string>& differences) {
  if (differences.size() >= 20) return;
  if (want.is_number() && got.is_number()) {
    double a = want.get<double>(), b = got.get<double>();
    if (std::abs(a - b) > FLOAT_SLACK * std::max(1.0, std::abs(a))) {
      differences.push_back(at + ": " + want.dump() + " became " + got.dump());
    }
    return;
  }
  if (want.type() != got.type()) {
    differences.push_back(at + ": " + want.dump() + " became " + got.dump());
    return;
  }
  if (want.is_object()) {
    for (auto& [key, value] : want.items()) {
      if (!got.contains(key)) {
        differences.push_back(at + "." + key + " is gone");
        continue;
      }
      compare(value, got[key], at + "." + key, differences);
    }
    for (auto& [key, value] : got.items()) {
      if (!want.contains(key)) differences.push_back(at + "." + key + " is new");
    }
    return;
  }
  if (want.is_array()) {
    if (want.size() != got.size()) {
      differences.push_back(at + ": " + std::to_string(want.size()) + " entries became " +
                            std::to_string(got.size()));
    }
    for (std::size_t i = 0; i < std::min(want.size(), got.size()); ++i) {
      compare(want[i], got[i], at + "[" + std::to_string(i) + "]", differences);
    }
    return;
  }
  if (want != got) differences.push_back(at + ": " + want.dump() + " became " + got.dump());
}
}  // namespace

TEST(BattleGolden, TheScriptedFightEndsAsTheRecordSays) {
  fs::path dir = makeTempDir("battle-golden");
  SimRun run = runSim({"--scene", "BattleGolden", "--assets", DATA.string(), "--seconds", "24",
                       "--seed", "7", "--save-dir", (dir / "save").string(), "--script",
                       (DATA / "golden.jsonl").string(), "--dump", "士兵", "--dump", "敌方人工智能",
                       "--dump", "Animator"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(run.state.is_object()) << run.errors;
  Json got = recordOf(run.state);

  const fs::path golden = DATA / "golden.json";
  if (const char* update = std::getenv("SANGUO_UPDATE_GOLDEN"); update && *update == '1') {
    std::ofstream(golden, std::ios::binary) << got.dump(1) << '\n';
    GTEST_SKIP() << "rewrote " << golden;
  }
  std::ifstream in(golden, std::ios::binary);
  ASSERT_TRUE(in) << "no record at " << golden;
  Json want = Json::parse(in);

  std::vector<std::string> differences;
  compare(want, got, "run", differences);
  std::ostringstream report;
  for (const std::string& d : differences) report << "\n  " << d;
  EXPECT_TRUE(differences.empty()) << "the fight went otherwise:" << report.str();
  // The record must hold a fight worth the name, or it would guard nothing.
  int fallen = 0;
  for (const Json& s : want["dump"]["士兵"]) fallen += s["fields"]["生命值"] == 0.0;
  EXPECT_GE(fallen, 2);
}
