// Runs every benchmark, then sets the figures that the game's speed and memory goals name
// beside those goals, one line each, so that one run says whether every goal holds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

/// Keeps each run's figures while the console shows them as usual.
class KeepingReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.error_occurred) continue;
      // A benchmark run several times stands for its median run, under its name without
      // the count of runs: on a shared machine one run may fall in a busy moment.
      benchmark::BenchmarkName name = r.run_name;
      name.repetitions.clear();
      const std::string key = name.str();
      if (r.run_type == Run::RT_Iteration && !medians.count(key)) {
        kept[key] = r;
      } else if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
        kept[key] = r;
        medians.insert(key);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, Run> kept;
  std::set<std::string> medians;
};

struct Goal {
  const char* figure;
  const char* run;      ///< benchmark name
  const char* counter;  ///< a counter of that run, or null for its real time in microseconds
  const char* per;      ///< a second run whose figure divides this one's, or null
  double limit;         ///< NaN for a figure shown beside the goals for comparison only
  bool atMost;          ///< the figure must stay at or below the limit (else at or above)
  const char* unit;
};

constexpr double NO_GOAL = std::numeric_limits<double>::quiet_NaN();

const Goal GOALS[] = {
    {"allocations in a steady frame of Game_1", "BM_Game1SteadyFrame", "allocs_per_frame", nullptr,
     0, true, ""},
    {"  in the frame of its ten-second progress save", "BM_Game1SteadyFrame", "allocs_per_save",
     nullptr, NO_GOAL, true, ""},
    {"allocations in a 200 v 200 battle frame, beyond one per strike",
     "BM_BattleFrameAllocations/iterations:600", "allocs_beyond_strikes", nullptr, 0, true, ""},
    {"allocations per hit effect (a swing's flash, with the frames it lives)",
     "BM_HitEffectAllocations", "allocs_per_effect", nullptr, 0, true, ""},
    {"one 200 v 200 battle frame", "BM_BattleFrame/200", nullptr, nullptr, 500, true, "us"},
    {"800 v 800 frame over the 200 v 200 frame", "BM_BattleFrame/800", nullptr,
     "BM_BattleFrame/200", 4.5, true, "x"},
    {"  the same on the calling thread alone (the browser's case)", "BM_BattleFrameOneLane/200",
     nullptr, nullptr, NO_GOAL, true, "us"},
    {"  its 800 v 800 over its 200 v 200", "BM_BattleFrameOneLane/800", nullptr,
     "BM_BattleFrameOneLane/200", NO_GOAL, true, "x"},
    {"allocations in a frame's draw lists, Game_1 at rest", "BM_RenderListsGame1/iterations:300",
     "allocs_per_frame", nullptr, 0, true, ""},
    {"allocations in a frame's draw lists, 200 v 200 battle", "BM_RenderListsBattle/iterations:300",
     "allocs_per_frame", nullptr, 0, true, ""},
    {"scene draw calls, Game_1 at rest (the UI adds two or three)",
     "BM_RenderListsGame1/iterations:300", "draws", nullptr, 37, true, ""},
    {"scene draw calls, 200 v 200 battle (the UI adds two or three)",
     "BM_RenderListsBattle/iterations:300", "draws", nullptr, 57, true, ""},
    {"  building the battle frame's draw lists", "BM_RenderListsBattle/iterations:300", nullptr,
     nullptr, NO_GOAL, true, "us"},
    {"session recorder, one frame of a drag", "BM_RecorderFrame", nullptr, nullptr, NO_GOAL, true,
     "us"},
    {"  allocations in it", "BM_RecorderFrame", "allocs_per_frame", nullptr, 0, true, ""},
    {"  a minute of dragging at 60 frames a second", "BM_RecorderFrame", "kb_per_minute_dragging",
     nullptr, 64, true, "KB"},
    {"  an idle minute", "BM_RecorderFrame", "kb_per_minute_idle", nullptr, NO_GOAL, true, "KB"},
    {"simulator speed, Game_1, 300 game seconds", "BM_SimGame1/iterations:5", "x_real_time",
     nullptr, 5000, false, "x"},
};

double figureOf(const benchmark::BenchmarkReporter::Run& r, const char* counter, bool& found) {
  if (!counter) {
    // Every timed benchmark here reports in microseconds.
    found = true;
    return r.GetAdjustedRealTime();
  }
  auto it = r.counters.find(counter);
  found = it != r.counters.end();
  return found ? static_cast<double>(it->second) : 0;
}

int printGoals(const KeepingReporter& reporter) {
  int missed = 0;
  std::printf("\n%-66s %12s %12s\n", "figure", "measured", "goal");
  for (const Goal& g : GOALS) {
    auto it = reporter.kept.find(g.run);
    bool found = it != reporter.kept.end();
    double value = found ? figureOf(it->second, g.counter, found) : 0;
    if (found && g.per) {
      auto base = reporter.kept.find(g.per);
      found = base != reporter.kept.end();
      double by = found ? figureOf(base->second, g.counter, found) : 0;
      value = by > 0 ? value / by : 0;
    }
    char goal[32] = "-";
    if (!std::isnan(g.limit)) {
      std::snprintf(goal, sizeof goal, "%s %g %s", g.atMost ? "<=" : ">=", g.limit, g.unit);
    }
    if (!found) {
      std::printf("%-66s %12s %12s  not run\n", g.figure, "-", goal);
      continue;
    }
    if (std::isnan(g.limit)) {
      std::printf("%-66s %10.2f %s %12s\n", g.figure, value, g.unit, goal);
      continue;
    }
    bool holds = g.atMost ? value <= g.limit : value >= g.limit;
    missed += !holds;
    std::printf("%-66s %10.2f %s %12s  %s\n", g.figure, value, g.unit, goal,
                holds ? "ok" : "MISSED");
  }
  return missed;
}
}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  KeepingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  printGoals(reporter);
  return 0;
}
