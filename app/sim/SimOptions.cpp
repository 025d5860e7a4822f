#include "app/sim/SimOptions.h"

void addSimOptions(CLI::App& cmd, SimOptions& o) {
  cmd.add_option("--scene", o.scene, "scene to run")->capture_default_str();
  auto* sec =
      cmd.add_option("--seconds", o.seconds, "game seconds to run")->check(CLI::NonNegativeNumber);
  auto* fr = cmd.add_option("--frames", o.frames, "frames to run")->check(CLI::NonNegativeNumber);
  sec->excludes(fr);
  cmd.add_option("--dt", o.dt, "fixed step in seconds")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  cmd.add_option("--seed", o.seed, "seed of the random source")->capture_default_str();
  cmd.add_option("--save-dir", o.saveDir, "folder of the key-value store");
  cmd.add_option("--assets", o.assetDir, "folder whose files override the shipped assets")
      ->check(CLI::ExistingDirectory);
  cmd.add_option("--script", o.script, "timed input, one JSON object per line")
      ->check(CLI::ExistingFile);
  cmd.add_option("--dump", o.dumps, "component type, Type[field=value], or object path");
  cmd.add_option("--out", o.out, "where the JSON state goes (default: standard output)");
  cmd.add_flag("--soak", o.soak,
               "random input from --seed, invariants checked every second; exit 3 when one breaks")
      ->excludes("--script");
}
