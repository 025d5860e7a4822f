#pragma once
// Options of `sanguo sim`.
#include <CLI/CLI.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

struct SimOptions {
  /// Frames one run may take: about 190 days of game time at 60 steps a second. A longer
  /// request is a typing slip, and its count would not fit the frame counter.
  static constexpr double MAX_FRAMES = 1e9;
  /// The shortest and longest fixed step, seconds; a step the game's float time cannot hold
  /// would run frames in which nothing moves.
  static constexpr double MIN_DT = 1e-6;
  static constexpr double MAX_DT = 60.0;

  std::string scene = "Game_1";
  std::optional<double> seconds;
  std::optional<long> frames;
  double dt = 1.0 / 60.0;
  unsigned seed = 1;
  std::string saveDir;   ///< empty: the per-user data folder
  std::string assetDir;  ///< files here override the shipped assets by the same path
  std::string script;
  std::vector<std::string> dumps;
  /// Selectors sampled during the run into the output's "trace", for what a final dump
  /// cannot show (a count that must never pass a cap, a rate).
  std::vector<std::string> traces;
  double traceEvery = 0.1;  ///< seconds of game time between trace samples; at least one frame
  std::string out;          ///< empty: standard output
  /// Language of every shown text, "zh" or "en"; empty: the one chosen in the settings
  /// stored in --save-dir, else Chinese.
  std::string lang;
  /// Every distinct text shown on screen or in the world, sampled every --trace-every
  /// seconds, goes into the output's "texts".
  bool texts = false;
  /// Starts the scene the stored progress names and restores it, as the title's continue
  /// does; --scene when nothing is stored.
  bool continueProgress = false;

  /// Outcome of every rewarded video no script line answers: script (none: it waits),
  /// finish, close_early, fail, silent (the host never answers), off (adverts switched off).
  std::string ads = "script";

  bool soak = false;  ///< random input and invariant checks every second (app/sim/Soak.h)

  /// The bot plays (app/sim/autoplay/Autoplay.h); then --seconds defaults to 1800 and --ads
  /// to finish.
  bool autoplay = false;
  /// A recording of a session (app/replay/Recording.h) played frame by frame instead of a
  /// scene, seed and script.
  std::string replay;
  /// With --replay: the recording the replayed run makes, written here at the end.
  std::string record;
  std::size_t recordKb = 0;  ///< its buffer; 0: the game's own (replay::Recorder)

  std::string until = "Game_2";  ///< the bot's goal: this scene loaded
  std::string untilEvent;        ///< or, when set, a milestone of this name
};

/// Adds the options to the `sim` command; values that cannot make a run (not a number, a
/// step too small or too large, more than MAX_FRAMES frames) fail the parse.
void addSimOptions(CLI::App& cmd, SimOptions& o);
