#pragma once
// Timed input for `sanguo sim`: one JSON object per line, {"t": seconds, "<command>": ...}.
// Commands register themselves with their extra keys; a line is checked in full before the
// run starts, so a bad script never plays halfway.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

using Json = nlohmann::ordered_json;

/// Runs every frame from the moment its line is due until it answers true (finished).
using ScriptTask = std::function<bool()>;

struct ScriptCommand {
  std::string name;
  std::vector<std::string> extraKeys;  ///< keys allowed beside "t" and the command
  /// An error text for a bad value, or empty when the line is fine.
  std::function<std::string(const Json& line)> validate;
  /// Starts the command; an empty task means it finished at once.
  std::function<ScriptTask(const Json& line)> start;
};

class ScriptCommands {
 public:
  static void add(ScriptCommand command);
  [[nodiscard]] static const ScriptCommand* find(const std::string& name);
  [[nodiscard]] static std::vector<std::string> names();
};

struct ScriptLine {
  double t = 0;
  int lineNumber = 0;
  const ScriptCommand* command = nullptr;
  Json json;
};

/// Parses a script; on the first bad line returns the error ("line N: ...") instead.
struct ParsedScript {
  std::vector<ScriptLine> lines;  ///< in time order (stable for equal times)
  std::string error;
};
ParsedScript parseScript(const std::string& text);

/// Plays a parsed script against the running game.
class ScriptPlayer {
 public:
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  /// Starts the lines due at this game time and runs the tasks still going.
  void beforeFrame(double gameTime);

 private:
  std::vector<ScriptLine> lines_;
  std::size_t next_ = 0;
  std::vector<ScriptTask> tasks_;
};
