// The `sanguo` command: `sanguo sim ...` runs the game headless; `sanguo play` opens a window.
#include <CLI/CLI.hpp>

#include "app/play/PlayMain.h"
#include "app/play/PlayOptions.h"
#include "app/sim/SimOptions.h"
#include "app/sim/SimRunner.h"

// CLI11 demands exactly one subcommand, so after a good parse either sim or play runs.
int main(int argc, char** argv) {
  CLI::App app{"sanguo: a Three Kingdoms army-building game"};
  app.require_subcommand(1);
  SimOptions sim;
  CLI::App* simCmd = app.add_subcommand("sim", "run the game headless and print its state");
  addSimOptions(*simCmd, sim);
  PlayOptions play;
  CLI::App* playCmd = app.add_subcommand("play", "play the game in a window");
  addPlayOptions(*playCmd, play);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // A request for help also arrives here as a ParseError, with exit code 0 once its text is
    // printed. Other parse errors become 2, apart from the 1 runPlay returns when it cannot start.
    int code = app.exit(e);
    return code == 0 ? 0 : 2;
  }
  if (simCmd->parsed()) return runSim(sim);
  if (playCmd->parsed()) return runPlay(play);
  return 2;
}
