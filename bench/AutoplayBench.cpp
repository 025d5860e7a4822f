// The simulator's speed on the bot's game: `sanguo sim --autoplay` run from outside, as
// scripts and tools/autoplay-seeds.py run it, over ten minutes of game time from a new
// record (the tutorial, the base, a battle, the capture and the building that follows),
// reported as game seconds per wall second.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

namespace {
namespace fs = std::filesystem;

constexpr double GAME_SECONDS = 600;

/// The simulator beside the benchmarks: build/sanguo, the parent folder of build/bench.
fs::path simulator() {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path("build/sanguo") : self.parent_path().parent_path() / "sanguo";
}

std::string quoted(const std::string& s) {
  return "'" + s + "'";
}

void BM_AutoplayGameSeconds(benchmark::State& state) {
  fs::path sim = simulator();
  if (!fs::exists(sim)) {
    state.SkipWithError(("no simulator at " + sim.string()).c_str());
    return;
  }
  fs::path save = fs::temp_directory_path() /
                  ("sanguo-bench-autoplay-" + std::to_string(std::random_device{}()));
  const std::string command = quoted(sim.string()) + " sim --autoplay --seed 1 --seconds " +
                              std::to_string(static_cast<int>(GAME_SECONDS)) + " --save-dir " +
                              quoted(save.string()) + " --out /dev/null 2>/dev/null";
  double wall = 0;
  for (auto _ : state) {
    std::error_code ec;
    fs::remove_all(save, ec);
    auto start = std::chrono::steady_clock::now();
    int status = std::system(command.c_str());
    wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The bot gives up (exit 3) when the time is over before the next scene: a normal end.
    if (!WIFEXITED(status) || (WEXITSTATUS(status) != 0 && WEXITSTATUS(status) != 3)) {
      state.SkipWithError("the autoplay run failed");
      break;
    }
  }
  std::error_code ec;
  fs::remove_all(save, ec);
  state.counters["game_s_per_wall_s"] =
      GAME_SECONDS * static_cast<double>(state.iterations()) / std::max(wall, 1e-9);
}
BENCHMARK(BM_AutoplayGameSeconds)->Unit(benchmark::kMillisecond)->Iterations(3);
}  // namespace
