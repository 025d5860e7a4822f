/*
 * Drives the built simulator from a test: the arguments are quoted into a shell command, the
 * command runs to its end, and its output document and error text are read back from a temporary
 * folder that is removed before the result is returned. The other helpers write a run's inputs,
 * such as a play script or a changed hero template, or pick log lines and sanitizer marks out of
 * its result.
 */
#include "tests/support/RunSim.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>

namespace fs = std::filesystem;

namespace {
// Makes the text one shell word. A quote inside closes the string, adds an escaped quote and opens
// it again: a'b becomes 'a'\''b'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// What the sanitizers print when they catch the child; a report that did not change the exit
// code (a handler that recovered, a leak check that was told to go on) still fails the test.
constexpr const char* SANITIZER_MARKS[] = {"runtime error:", "ERROR: AddressSanitizer",
                                           "LeakSanitizer"};

// A file that cannot be opened gives an empty string, so a run that wrote no document ends up with
// a null state.
std::string slurp(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

fs::path makeTempDir(const std::string& tag) {
  fs::path dir =
      fs::temp_directory_path() / ("sanguo-" + tag + "-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir);
  return dir;
}

void writeFile(const fs::path& file, const std::string& contents) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

SimRun runSim(const std::vector<std::string>& args) {
  fs::path dir = makeTempDir("run");
  std::string cmd = quote(SANGUO_BINARY) + " sim";
  for (const auto& a : args) cmd += " " + quote(a);
  cmd += " --out " + quote((dir / "out.json").string()) + " 2>" + quote((dir / "err.txt").string());
  int status = std::system(cmd.c_str());
  SimRun run;
  // Anything but a normal exit counts as -1.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.errors = slurp(dir / "err.txt");
  if (const char* mark = sanitizerReport(run.errors))
    ADD_FAILURE() << "the simulator reported \"" << mark << "\":\n" << run.errors;
  // The last argument turns parse exceptions off; bad text comes back as a discarded value
  // instead.
  auto parsed = nlohmann::ordered_json::parse(slurp(dir / "out.json"), nullptr, false);
  if (!parsed.is_discarded()) run.state = std::move(parsed);
  std::error_code ec;
  fs::remove_all(dir, ec);
  return run;
}

const char* sanitizerReport(const std::string& errors) {
  for (const char* mark : SANITIZER_MARKS) {
    if (errors.find(mark) != std::string::npos) return mark;
  }
  return nullptr;
}

std::vector<std::string> logTexts(const SimRun& run, const std::string& level) {
  std::vector<std::string> out;
  if (!run.state.contains("log")) return out;
  for (const auto& line : run.state["log"]) {
    if (line["level"] == level) out.push_back(line["text"].get<std::string>());
  }
  return out;
}

std::string scriptOf(std::span<const Phase> phases) {
  std::ostringstream out;
  // The line goes in unescaped, so it must already be JSON members: 2 and "walk_to":"树1" give
  // {"t":2,"walk_to":"树1"}.
  for (const Phase& p : phases) out << "{\"t\":" << p.at << "," << p.line << "}\n";
  return out.str();
}

void writeHeroOverride(const fs::path& overrides, const nlohmann::ordered_json& fields) {
  const fs::path file = fs::path("Prefab") / "主角.json";
  nlohmann::ordered_json hero =
      nlohmann::ordered_json::parse(slurp(fs::path(SANGUO_ASSET_DIR) / file));
  for (auto& c : hero["components"]) {
    if (c["type"] == "士兵") c.update(fields);
  }
  writeFile(overrides / file, hero.dump());
}
