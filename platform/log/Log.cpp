#include "platform/log/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
  std::vector<LogLine> lines;
  std::function<double()> clock;
  bool echoInfo = false;
  std::uint64_t errors = 0;
};
LogState& state() {
  static LogState s;
  return s;
}
}  // namespace

void Log::info(std::string_view text) {
  write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::Error, text);
}

void Log::console(std::string_view text) {
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

const std::vector<LogLine>& Log::lines() {
  return state().lines;
}
void Log::clear() {
  state().lines.clear();
}
std::uint64_t Log::errorCount() {
  return state().errors;
}
void Log::setClock(std::function<double()> clock) {
  state().clock = std::move(clock);
}
void Log::setEcho(bool echoInfo) {
  state().echoInfo = echoInfo;
}

void Log::write(LogLevel level, std::string_view text) {
  LogState& s = state();
  double t = s.clock ? s.clock() : 0.0;
  s.lines.push_back({t, level, std::string(text)});
  if (level == LogLevel::Error) ++s.errors;
  if (level == LogLevel::Error || s.echoInfo) {
    std::fprintf(stderr, "[%8.3f] %s %.*s\n", t, level == LogLevel::Error ? "ERROR" : "info ",
                 static_cast<int>(text.size()), text.data());
  }
}

}  // namespace engine
