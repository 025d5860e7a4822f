#pragma once
// The engine's log: plain lines at two levels, kept in memory with their game time so that
// `sanguo sim` can report them, and echoed to standard error.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Error };

struct LogLine {
  double time = 0;  ///< game time in seconds when the line was written
  LogLevel level = LogLevel::Info;
  std::string text;
};

class Log {
 public:
  static void info(std::string_view text);
  static void error(std::string_view text);
  /// A developer console line: echoed, never kept with the log's lines.
  static void console(std::string_view text);

  [[nodiscard]] static const std::vector<LogLine>& lines();
  static void clear();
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
