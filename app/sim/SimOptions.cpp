/*
 * Declares the simulator's command-line options on a CLI11 command and ties them to the fields of
 * one SimOptions. Checks on a single value run while the line is parsed; rules that span several
 * options run in the callback at the end, which also fills in defaults that depend on the mode.
 * Both the command and the options object are held by reference, so they must outlive the parsing.
 */
#include "app/sim/SimOptions.h"

#include <cmath>

namespace {
/// Game seconds a bot plays before it gives up, unless --seconds or --frames says otherwise.
constexpr double AUTOPLAY_SECONDS = 1800;

// CLI11's number checks pass "nan" and "inf": every comparison with them is false.
CLI::Validator finiteIn(double lo, double hi, const std::string& what) {
  return CLI::Validator(
      [lo, hi, what](std::string& text) -> std::string {
        double v = 0;
        // The cast runs first because it sets v. NaN passes both range comparisons, so isfinite()
        // is what stops it. The bounds themselves are accepted, and an empty return means the
        // value is good.
        if (!CLI::detail::lexical_cast(text, v) || !std::isfinite(v) || v < lo || v > hi) {
          return what + " must be a number from " + CLI::detail::to_string(lo) + " to " +
                 CLI::detail::to_string(hi) + ", got " + text;
        }
        return {};
      },
      "FINITE");
}
}  // namespace

void addSimOptions(CLI::App& cmd, SimOptions& o) {
  cmd.add_option("--scene", o.scene, "scene to run")->capture_default_str();
  // The upper bound is the longest run at the largest step. With a smaller --dt the same seconds
  // may need too many frames, which the callback checks.
  auto* sec = cmd.add_option("--seconds", o.seconds, "game seconds to run")
                  ->check(finiteIn(0, SimOptions::MAX_FRAMES * SimOptions::MAX_DT, "--seconds"));
  auto* fr = cmd.add_option("--frames", o.frames, "frames to run")
                 ->check(finiteIn(0, SimOptions::MAX_FRAMES, "--frames"));
  // With only one of the two ever given, neither has to take precedence over the other.
  sec->excludes(fr);
  cmd.add_option("--dt", o.dt, "fixed step in seconds")
      ->check(finiteIn(SimOptions::MIN_DT, SimOptions::MAX_DT, "--dt"))
      ->capture_default_str();
  cmd.add_option("--seed", o.seed, "seed of the random source")->capture_default_str();
  cmd.add_option("--save-dir", o.saveDir, "folder of the key-value store");
  cmd.add_option("--assets", o.assetDir, "folder whose files override the shipped assets")
      ->check(CLI::ExistingDirectory);
  cmd.add_option("--script", o.script, "timed input, one JSON object per line")
      ->check(CLI::ExistingFile);
  cmd.add_option("--dump", o.dumps, "component type, Type[field=value], or object path");
  cmd.add_option("--trace", o.traces,
                 "selector sampled every --trace-every seconds into the output's \"trace\"");
  // Zero is allowed here, unlike a bound taken from MIN_DT as for --dt.
  cmd.add_option("--trace-every", o.traceEvery, "seconds between trace samples")
      ->check(finiteIn(0, SimOptions::MAX_DT, "--trace-every"))
      ->capture_default_str();
  cmd.add_option("--out", o.out, "where the JSON state goes (default: standard output)");
  cmd.add_option("--lang", o.lang,
                 "language of every shown text: zh or en (default: the stored setting, else zh)")
      ->check(CLI::IsMember({"zh", "en"}));
  cmd.add_flag("--texts", o.texts,
               "every distinct text shown on screen or in the world (sampled every "
               "--trace-every seconds) into the output's \"texts\"");
  cmd.add_flag("--continue", o.continueProgress,
               "start the scene of the stored progress and restore it (--scene when none)");
  cmd.add_option("--ads", o.ads, "outcome of every rewarded video no script line answers")
      ->check(CLI::IsMember({"script", "finish", "close_early", "fail", "silent", "off"}))
      ->capture_default_str();
  // Naming an option by its text works only once it has been added, so --script has to be declared
  // above this. The exclusion holds in both directions.
  cmd.add_flag("--soak", o.soak,
               "random input from --seed, invariants checked every second; exit 3 when one breaks")
      ->excludes("--script");
  // The pointer is kept because the two goal options below require this flag and --replay rules it
  // out.
  auto* bot = cmd.add_flag("--autoplay", o.autoplay,
                           "a bot plays until --until or --until-event; exit 3 when it gives up")
                  ->excludes("--script")
                  ->excludes("--soak");
  cmd.add_option("--until", o.until, "the bot's goal: this scene loaded")
      ->needs(bot)
      ->capture_default_str();
  cmd.add_option("--until-event", o.untilEvent,
                 "the bot's goal: a milestone of this name (level, capture, battle_won, ...)")
      ->needs(bot);
  // Kept for --record, which is refused without a replay.
  auto* replayed =
      cmd.add_option("--replay", o.replay,
                     "a recorded session: its frames, steps and input, then the usual state")
          ->check(CLI::ExistingFile)
          ->excludes("--script")
          ->excludes("--soak")
          ->excludes(bot);
  // Scripts and the bot reach the game beside the frame loop, where no recording sees them;
  // a replay's input goes through it, as a player's does.
  auto* record = cmd.add_option("--record", o.record,
                                "writes the recording the replayed run makes, as the game "
                                "keeps it (from a scene load on, when the buffer fills)")
                     ->needs(replayed);
  // The top of the range is 1048576 KB, which is 1 GB.
  cmd.add_option("--record-kb", o.recordKb, "the recording's buffer, KB")
      ->check(CLI::Range(1, 1 << 20))
      ->needs(record);
  // Each value may be sound alone and the two together still too many frames.
  cmd.callback([&o, &cmd] {
    // These defaults are set before the frame check below, so the bot's own 1800 seconds are
    // measured too: at a step of 0.02 they make 90000 frames. An explicit --seconds or --frames is
    // left as given.
    if (o.autoplay) {
      if (!o.frames && !o.seconds) o.seconds = AUTOPLAY_SECONDS;
      // Counting the option, not comparing its value, tells a typed mode from the default, so one
      // asked for by name is kept even when it equals the default.
      if (cmd.count("--ads") == 0) o.ads = "finish";
    }
    // A restless player with nobody to close a video would mostly test a paused game.
    if (o.soak && cmd.count("--ads") == 0) o.ads = "finish";
    // A run given in frames skips this, as its own check has already bounded it. For seconds the
    // quotient is the number of steps: 60 seconds at 0.02 is 3000.
    if (!o.frames && o.seconds && *o.seconds / o.dt > SimOptions::MAX_FRAMES) {
      // Thrown from the callback, this reaches the caller of the parse like any other bad
      // argument, before a run begins.
      throw CLI::ValidationError("--seconds", "--seconds / --dt asks for more than " +
                                                  CLI::detail::to_string(SimOptions::MAX_FRAMES) +
                                                  " frames");
    }
  });
}
