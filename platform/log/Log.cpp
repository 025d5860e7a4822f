#include "platform/log/Log.h"

#include <cstdio>

namespace engine {
namespace {
struct LogState {
  std::deque<LogLine> lines;
  std::function<double()> clock;
  bool echoInfo = false;
  std::uint64_t errors = 0;
  std::uint64_t writes = 0;
  std::uint64_t dropped = 0;
  std::uint64_t droppedErrors = 0;
};
LogState& state() {
  static LogState s;
  return s;
}

const char* levelName(LogLevel level) {
  return level == LogLevel::Error ? "ERROR" : "info ";
}

// A recurring error is echoed at its 1st, 10th, 100th... write: enough to see that it goes
// on, without a line per frame.
bool echoedRepeat(long repeats) {
  while (repeats >= 10 && repeats % 10 == 0) repeats /= 10;
  return repeats == 1;
}

// Among the latest few errors, so that info lines written between two frames' repeats
// do not hide them from each other.
LogLine* repeatOf(LogState& s, std::string_view text) {
  std::size_t errors = 0;
  for (auto it = s.lines.rbegin(); it != s.lines.rend() && errors < Log::REPEAT_WINDOW; ++it) {
    if (it->level != LogLevel::Error) continue;
    if (it->text == text) return &*it;
    ++errors;
  }
  return nullptr;
}
}  // namespace

void Log::info(std::string_view text) {
  write(LogLevel::Info, text);
}
void Log::error(std::string_view text) {
  write(LogLevel::Error, text);
}

void Log::console(std::string_view text) {
  // A string_view need not end in a null character, so the length is passed as the precision.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
}

const std::deque<LogLine>& Log::lines() {
  return state().lines;
}
void Log::clear() {
  LogState& s = state();
  s.lines.clear();
  s.dropped = 0;
  s.droppedErrors = 0;
}
std::uint64_t Log::writes() {
  return state().writes;
}
std::uint64_t Log::dropped() {
  return state().dropped;
}
std::uint64_t Log::droppedErrors() {
  return state().droppedErrors;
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
  ++s.writes;
  // Every error counts, a repeat folded into an earlier line too.
  if (level == LogLevel::Error) ++s.errors;
  if (level == LogLevel::Error) {
    if (LogLine* seen = repeatOf(s, text)) {
      ++seen->repeats;
      seen->lastTime = t;
      seen->write = s.writes;
      if (echoedRepeat(seen->repeats)) {
        std::fprintf(stderr, "[%8.3f] %s %.*s (written %ld times)\n", t, levelName(level),
                     static_cast<int>(text.size()), text.data(), seen->repeats);
      }
      return;
    }
  }
  s.lines.push_back({t, level, std::string(text), 1, t, s.writes});
  if (s.lines.size() > MAX_LINES) {
    ++s.dropped;
    // The oldest info line goes; the oldest line of all when every kept line is an error.
    auto drop = s.lines.begin();
    while (drop != s.lines.end() && drop->level == LogLevel::Error) ++drop;
    if (drop == s.lines.end()) {
      drop = s.lines.begin();
      ++s.droppedErrors;
    }
    s.lines.erase(drop);
  }
  if (level == LogLevel::Error || s.echoInfo) {
    std::fprintf(stderr, "[%8.3f] %s %.*s\n", t, levelName(level), static_cast<int>(text.size()),
                 text.data());
  }
}

}  // namespace engine
