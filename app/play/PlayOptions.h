#pragma once
// Options of `sanguo play`.
#include <CLI/CLI.hpp>
#include <optional>
#include <string>

struct PlayOptions {
  std::string scene = "Login";
  std::string saveDir;         ///< empty: the per-user data folder
  std::string assetDir;        ///< files here override the shipped assets by the same path
  std::optional<long> frames;  ///< quit after this many frames (smoke runs)
  std::string screenshot;      ///< PNG of the last frame, written on the way out
  int width = 450;             ///< window size in screen coordinates; portrait like a phone
  int height = 975;
  std::optional<unsigned> seed;  ///< default: from the clock
  /// Language of every shown text, "zh" or "en"; empty: the stored setting, else the locale
  /// (LC_ALL, LC_MESSAGES, LANG: Chinese for a "zh" one, English otherwise).
  std::string lang;
  /// A recorded session (app/replay/Recording.h) to watch instead of playing.
  std::string replay;
  /// Where this session's recording goes when the window closes; empty: kept in memory only.
  std::string record;
  bool oneDrawPerObject = false;  ///< no instancing and no culling, for comparing pictures
  bool drawStats = false;         ///< prints the last frame's draw calls on the way out
};

void addPlayOptions(CLI::App& cmd, PlayOptions& o);
