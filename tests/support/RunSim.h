#pragma once
// Runs the built `sanguo sim` as a separate process, the way scripts and CI use it.
#include <filesystem>
#include <nlohmann/json.hpp>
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
SimRun runSim(const std::vector<std::string>& args);
/// The texts of the run's log lines at a level ("info" or "error").
std::vector<std::string> logTexts(const SimRun& run, const std::string& level);
