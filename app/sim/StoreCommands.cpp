// A script command for testing the player record, not a player's action:
//   {"t":1,"save":true}   saves the player record at once, as the game does on a milestone
// The kill test (tools/kill-test.py) floods a run with these to kill it in the middle of
// saves.
#include "app/sim/Script.h"
#include "core/GameGlobal.h"

namespace {
const bool storeCommandsRegistered = [] {
  ScriptCommands::add({"save",
                       {},
                       [](const Json& line) {
                         return line["save"] == true ? std::string() : "\"save\" takes true";
                       },
                       [](const Json&) {
                         GameGlobal::Save();
                         return ScriptTask();
                       }});
  return true;
}();
}  // namespace
