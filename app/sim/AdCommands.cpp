// The script command for the player's answer to a rewarded video:
//   {"t":4,"ad":"finish"}   also "close_early", "fail" (no video to be had), "show_fail"
// It answers the request waiting for an outcome, or else the next request. Without such a
// line (in --ads script, the default) a request waits for ever, as with a host that never
// answers.
#include "app/sim/AdCommands.h"

#include "app/sim/Script.h"
#include "platform/ads/SimulatedAdHost.h"
#include "platform/log/Log.h"

namespace {
using engine::ads::SimulatedAdHost;

const bool adCommandsRegistered = [] {
  ScriptCommands::add(
      {"ad",
       {},
       [](const Json& line) {
         const Json& v = line["ad"];
         return v.is_string() && engine::ads::parseAdOutcome(v.get<std::string>())
                    ? std::string()
                    : std::string(
                          "\"ad\" takes \"finish\", \"close_early\", \"fail\" or \"show_fail\"");
       },
       [](const Json& line) {
         auto* host = dynamic_cast<SimulatedAdHost*>(&engine::ads::AdHost::get());
         if (!host) {
           engine::Log::error("ad: the advertising host takes no scripted answers");
         } else if (host->mode() != engine::ads::AdMode::Script) {
           engine::Log::error("ad: --ads fixes every outcome; this line is not played");
         } else {
           host->decide(*engine::ads::parseAdOutcome(line["ad"].get<std::string>()));
         }
         return ScriptTask();
       }});
  return true;
}();
}  // namespace

void installSimAdHost(const std::string& mode) {
  auto parsed = engine::ads::parseAdMode(mode);
  engine::ads::AdHost::install(
      std::make_unique<SimulatedAdHost>(parsed.value_or(engine::ads::AdMode::Script)));
}
