/*
 * Keeps the table of script commands, parses a script against it and plays the lines by game time.
 * Commands register themselves during static initialisation, so parseScript() can look each one up
 * and validate its line. The player then starts the lines as they fall due and calls the tasks
 * they return once a frame until they report true.
 */
#include "app/sim/Script.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace {
std::map<std::string, ScriptCommand>& registry() {
  // Built on first use, since commands in other source files may register before this file's own
  // statics are initialised.
  static std::map<std::string, ScriptCommand> r;
  return r;
}

const bool waitRegistered = [] {
  ScriptCommands::add({"wait",
                       {},
                       [](const Json& line) {
                         return line["wait"].is_boolean() ? std::string()
                                                          : std::string("\"wait\" takes true");
                       },
                       [](const Json&) { return ScriptTask(); }});
  return true;
}();
}  // namespace

void ScriptCommands::add(ScriptCommand command) {
  std::string name = command.name;
  // A second command of the same name replaces the first.
  registry()[name] = std::move(command);
}

const ScriptCommand* ScriptCommands::find(const std::string& name) {
  auto it = registry().find(name);
  // Map nodes do not move when others are added, so script lines can hold on to this pointer.
  return it == registry().end() ? nullptr : &it->second;
}

std::vector<std::string> ScriptCommands::names() {
  std::vector<std::string> out;
  for (auto& [n, c] : registry()) out.push_back(n);
  return out;
}

ParsedScript parseScript(const std::string& text) {
  ParsedScript result;
  std::istringstream in(text);
  std::string raw;
  int lineNumber = 0;
  // One bad line rejects the whole script: the lines already gathered are dropped with it.
  auto fail = [&](const std::string& why) {
    result.error = "script line " + std::to_string(lineNumber) + ": " + why;
    result.lines.clear();
    return result;
  };
  while (std::getline(in, raw)) {
    ++lineNumber;
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    if (raw.find_first_not_of(" \t") == std::string::npos) continue;
    // Exceptions are off, so malformed text comes back as a discarded value.
    Json line = Json::parse(raw, nullptr, false);
    if (line.is_discarded() || !line.is_object()) return fail("not a JSON object: " + raw);
    if (!line.contains("t") || !line["t"].is_number() || line["t"].get<double>() < 0) {
      return fail("needs \"t\", a time in seconds of at least 0");
    }
    const ScriptCommand* command = nullptr;
    // Keys that name no command are passed over here and judged below, once the command and its
    // extra keys are known.
    for (auto it = line.begin(); it != line.end(); ++it) {
      if (it.key() == "t") continue;
      if (const ScriptCommand* c = ScriptCommands::find(it.key())) {
        if (command) return fail("more than one command (" + command->name + ", " + c->name + ")");
        command = c;
      }
    }
    if (!command) return fail("no known command in " + raw);
    for (auto it = line.begin(); it != line.end(); ++it) {
      const auto& extra = command->extraKeys;
      if (it.key() != "t" && it.key() != command->name &&
          std::find(extra.begin(), extra.end(), it.key()) == extra.end()) {
        return fail("unknown key \"" + it.key() + "\" for " + command->name);
      }
    }
    if (std::string why = command->validate(line); !why.empty()) return fail(why);
    result.lines.push_back({line["t"].get<double>(), lineNumber, command, line});
  }
  // Stable, so lines with equal times keep their order in the file.
  std::stable_sort(result.lines.begin(), result.lines.end(),
                   [](const ScriptLine& a, const ScriptLine& b) { return a.t < b.t; });
  return result;
}

void ScriptPlayer::beforeFrame(double gameTime) {
  // A small tolerance so that "t": 2.0 is due at the frame that reaches 2.0 despite rounding.
  while (next_ < lines_.size() && lines_[next_].t <= gameTime + 1e-9) {
    const ScriptLine& line = lines_[next_++];
    if (ScriptTask task = line.command->start(line.json)) tasks_.push_back(std::move(task));
  }
  // Tasks started just now run in this same frame, after the older ones. A new joystick line has
  // by then taken the thumb, so the older joystick task ends here without another hold.
  std::vector<ScriptTask> going;
  for (auto& task : tasks_) {
    if (!task()) going.push_back(std::move(task));
  }
  tasks_ = std::move(going);
}
