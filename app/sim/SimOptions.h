#pragma once
// Options of `sanguo sim`.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>
#include <vector>

struct SimOptions {
  std::string scene = "Game_1";
  std::optional<double> seconds;
  std::optional<long> frames;
  double dt = 1.0 / 60.0;
  unsigned seed = 1;
  std::string saveDir;   ///< empty: the per-user data folder
  std::string assetDir;  ///< files here override the shipped assets by the same path
  std::string script;
  std::vector<std::string> dumps;
  std::string out;  ///< empty: standard output

  bool soak = false;  ///< random input and invariant checks every second (app/sim/Soak.h)
};

void addSimOptions(CLI::App& cmd, SimOptions& o);
