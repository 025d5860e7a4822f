#pragma once
// Runs the built `sanguo sim` as a separate process, the way scripts and CI use it.
#include <filesystem>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <vector>

struct SimRun {
  int exitCode = -1;
  nlohmann::ordered_json state;  ///< the output document; null when it was not JSON
  std::string errors;            ///< what the run wrote to standard error
};

/// A fresh temporary folder for one test's files.
std::filesystem::path makeTempDir(const std::string& tag);
void writeFile(const std::filesystem::path& file, const std::string& contents);
/// Runs `sanguo sim` with these arguments; a sanitizer report on its standard error fails
/// the calling test whatever the exit code.
SimRun runSim(const std::vector<std::string>& args);
/// The sanitizer mark found in a child's standard error, or null when there is none.
[[nodiscard]] const char* sanitizerReport(const std::string& errors);
/// The texts of the run's log lines at a level ("info" or "error").
std::vector<std::string> logTexts(const SimRun& run, const std::string& level);

/// One line of a play script, given without its time.
struct Phase {
  double at;         ///< game seconds
  std::string line;  ///< the command without "t", e.g. R"("walk_to":"树1")"
};
/// The play script of those lines, one JSON line each.
std::string scriptOf(std::span<const Phase> phases);

/// Writes into the asset overlay `overrides` the shipped hero template with these fields of
/// his 士兵 component changed.
void writeHeroOverride(const std::filesystem::path& overrides,
                       const nlohmann::ordered_json& fields);
