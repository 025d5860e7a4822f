#pragma once
// The engine's log: plain lines at two levels, kept in memory with their game time so that
// `sanguo sim` can report them, and echoed to standard error.
//
// Memory stays bounded however long the game runs: only the newest MAX_LINES lines are
// kept (the number dropped is counted), and an error identical to one of the
// last few errors is counted on that line instead of being written again, so a fault that
// recurs every frame costs one line.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  double time = 0;  ///< game time in seconds when the line was first written
  LogLevel level = LogLevel::Info;
  std::string text;
  long repeats = 1;         ///< times written; more than 1 only for a recurring error
  double lastTime = 0;      ///< game time of the latest of those writes
  std::uint64_t write = 0;  ///< the log's write count (writes()) at the latest of them
};

class Log {
 public:
  /// Lines kept (about 200 bytes each, and as much again in a dump of them); older ones
  /// are dropped, the oldest info line first, so that errors stay while there is room.
  static constexpr std::size_t MAX_LINES = 1000;
  /// How many of the latest errors a new error looks through for an identical one.
  static constexpr std::size_t REPEAT_WINDOW = 16;

  static void info(std::string_view text);
  static void error(std::string_view text);
  /// A developer console line: echoed, never kept with the log's lines.
  static void console(std::string_view text);

  /// The kept lines, oldest first.
  [[nodiscard]] static const std::deque<LogLine>& lines();
  /// Forgets the kept lines and the dropped counts; writes() goes on counting.
  static void clear();
  /// Every write since the start, repeats included: a reader that remembers this number can
  /// tell which lines came after (their `write` is larger).
  [[nodiscard]] static std::uint64_t writes();
  /// Lines dropped from the head since the last clear(), and how many of them were errors.
  [[nodiscard]] static std::uint64_t dropped();
  [[nodiscard]] static std::uint64_t droppedErrors();
  /// Error lines written since the start, cleared or not.
  [[nodiscard]] static std::uint64_t errorCount();
  /// Where the game time of each line comes from (the world sets it); 0 when unset.
  static void setClock(std::function<double()> clock);
  /// Whether info lines are echoed to standard error (errors always are).
  static void setEcho(bool echoInfo);

 private:
  static void write(LogLevel level, std::string_view text);
};

}  // namespace engine
