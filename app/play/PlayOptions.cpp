/*
 * Binds the command-line options of a play session to the fields of one PlayOptions. CLI11 keeps
 * references to those fields and writes them while it parses, so the struct must outlive the
 * parse. A value that fails its check is refused there, before the game starts.
 */
#include "app/play/PlayOptions.h"

void addPlayOptions(CLI::App& cmd, PlayOptions& o) {
  // The default shown in the help is the field's value at this moment, so a caller with another
  // default must set it before this call.
  cmd.add_option("--scene", o.scene, "scene to start in")->capture_default_str();
  cmd.add_option("--save-dir", o.saveDir, "folder of the key-value store");
  cmd.add_option("--assets", o.assetDir, "folder whose files override the shipped assets")
      ->check(CLI::ExistingDirectory);
  // Zero is refused; without the option the field stays empty and no frame count ends the run.
  cmd.add_option("--frames", o.frames, "quit after this many frames")->check(CLI::PositiveNumber);
  cmd.add_option("--screenshot", o.screenshot, "write the last frame to this PNG file");
  cmd.add_option("--width", o.width, "window width")
      ->check(CLI::Range(64, 8192))
      ->capture_default_str();
  cmd.add_option("--height", o.height, "window height")
      ->check(CLI::Range(64, 8192))
      ->capture_default_str();
  cmd.add_option("--seed", o.seed, "seed of the random source");
  cmd.add_option("--lang", o.lang,
                 "language of every shown text: zh or en (default: the stored setting, else "
                 "the locale)")
      ->check(CLI::IsMember({"zh", "en"}));
  cmd.add_option("--replay", o.replay, "watch a recorded session instead of playing")
      ->check(CLI::ExistingFile);
  cmd.add_option("--record", o.record, "write this session's recording here on the way out");
  cmd.add_flag("--no-batch", o.oneDrawPerObject,
               "draw one object a draw, none left out as outside the view (for comparisons)");
  cmd.add_flag("--draw-stats", o.drawStats,
               "print the last frame's draw calls and objects drawn and culled as JSON");
}
