// The include direction between folders. A source file may include headers of its own folder
// and of folders on a lower level; anything else is reported, one line per include, with the
// file and line. Folders not in the table are reported too, so a new folder gets its place.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

/// The front ends' level.
constexpr int APP = 20;

struct Layer {
  const char* folder;  ///< path from the repository root; the longest matching folder wins
  int level;           ///< may include folders of a lower level only
  int usersFrom = 0;   ///< only folders of this level or higher may include it
};

// The one table of the direction. Same level means the two folders know nothing of each
// other. The scene objects sit below the reflection that describes their fields.
constexpr Layer LAYERS[] = {
    {"platform/log", 0},
    {"platform/jobs", 0},
    {"platform/scene", 1},
    {"platform/reflect", 2},
    // Engine systems, each on top of the scene and the reflection.
    {"platform/physics", 3},
    {"platform/nav", 3},
    {"platform/tween", 3},
    {"platform/anim", 3},
    {"platform/store", 3},
    {"platform/ads", 3},
    {"platform/assets", 3},
    // The components the game attaches for looks and sound; their back ends sit on top.
    {"platform/render", 3},
    {"platform/audio", 4},
    {"platform/ui", 4},
    {"platform/input", 5},
    // The window, GL and sound device: only the front ends in app/ use them.
    {"platform/render/gl", 9, APP},
    {"platform/audio/device", 9, APP},
    // The game. The HUD sits on top and sees everything below it.
    {"core", 10},
    {"input", 11},
    {"units", 12},
    {"economy", 13},
    // Gatherers and caravans work the economy's field resources and payment spots, and the
    // catapult tower is a building of the economy's.
    {"workers", 14},
    {"siege", 14},
    {"ui", 15},
    {"app", APP},
    // Host tools read the engine's file formats; tests, benchmarks and fuzz targets may use
    // anything.
    {"tools", 20},
    {"bench", 30},
    {"tests", 30},
    {"fuzz", 30},
};

// Folders that hold no C++ of the game.
constexpr const char* SKIPPED[] = {"assets", "web", "scripts", "cmake"};

const Layer* layerOf(const std::string& path) {
  const Layer* best = nullptr;
  std::size_t bestLength = 0;
  for (const Layer& layer : LAYERS) {
    const std::string folder = layer.folder;
    if (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
        path[folder.size()] == '/' && folder.size() > bestLength) {
      best = &layer;
      bestLength = folder.size();
    }
  }
  return best;
}

bool skipped(const std::string& path) {
  return std::any_of(std::begin(SKIPPED), std::end(SKIPPED), [&](const char* folder) {
    const std::string f = folder;
    return path.compare(0, f.size(), f) == 0 && (path.size() == f.size() || path[f.size()] == '/');
  });
}

struct Include {
  std::string file;    ///< from the repository root
  int line = 0;        ///< 1-based
  std::string target;  ///< the included file from the repository root
};

std::string fromRoot(const fs::path& root, const fs::path& path) {
  return fs::path(path).lexically_relative(root).generic_string();
}

/// The repository files a source includes: a name resolves beside the including file, then
/// from the root; system and library headers resolve to nothing and are left out.
std::vector<Include> includesOf(const fs::path& root, const fs::path& file) {
  static const std::regex INCLUDE(R"(^\s*#\s*include\s*[<"]([^">]+)[">])");
  std::vector<Include> found;
  std::ifstream in(file);
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::smatch m;
    if (!std::regex_search(text, m, INCLUDE)) continue;
    const fs::path name = m[1].str();
    for (const fs::path& candidate : {file.parent_path() / name, root / name}) {
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) {
        found.push_back(
            {fromRoot(root, file), line, fromRoot(root, fs::weakly_canonical(candidate, ec))});
        break;
      }
    }
  }
  return found;
}

std::string folderOf(const Layer* layer) {
  return layer ? layer->folder : "(no layer)";
}

/// Every include against the direction, and every source outside the table.
std::vector<std::string> violations(const fs::path& given) {
  const fs::path root = fs::canonical(given);
  std::vector<std::string> out;
  std::vector<fs::path> sources;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string path = fromRoot(root, it->path());
    const bool hidden = it->path().filename().string().rfind('.', 0) == 0;
    if (it->is_directory() && (hidden || skipped(path) || path.rfind("build", 0) == 0)) {
      it.disable_recursion_pending();
      continue;
    }
    const std::string ext = it->path().extension().string();
    if (it->is_regular_file() && (ext == ".h" || ext == ".hpp" || ext == ".cpp")) {
      sources.push_back(it->path());
    }
  }
  std::sort(sources.begin(), sources.end());
  for (const fs::path& file : sources) {
    const std::string path = fromRoot(root, file);
    const Layer* from = layerOf(path);
    if (!from) {
      out.push_back(path + ": folder has no layer in the table");
      continue;
    }
    for (const Include& inc : includesOf(root, file)) {
      const Layer* to = layerOf(inc.target);
      if (to == from || (to && to->level < from->level && from->level >= to->usersFrom)) continue;
      out.push_back(inc.file + ":" + std::to_string(inc.line) + ": " + folderOf(from) + " (" +
                    std::to_string(from->level) + ") includes " + inc.target + " of " +
                    folderOf(to) + (to ? " (" + std::to_string(to->level) + ")" : ""));
    }
  }
  return out;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& line : lines) s += line + "\n";
  return s;
}

// The checker itself on a small tree: each row is a file, its text and whether it is an
// offence, so a checker that passes everything (or nothing) shows.
TEST(Layers, CheckerFindsIncludesAgainstTheDirection) {
  const fs::path root = fs::temp_directory_path() / ("layers-" + std::to_string(::getpid()));
  fs::remove_all(root);
  struct Row {
    const char* file;
    const char* text;
    bool offends;
  };
  const Row rows[] = {
      {"platform/log/Log.h", "#pragma once\n#include <string>\n", false},
      {"platform/scene/World.h", "#include \"platform/log/Log.h\"\n", false},
      {"platform/scene/World.cpp", "#include \"World.h\"\n", false},  // beside the file
      {"platform/scene/Loader.cpp", "#include \"platform/assets/Store.h\"\n", true},
      {"platform/assets/Store.h", "#include \"platform/scene/World.h\"\n", false},
      {"platform/nav/Nav.h", "  #  include \"platform/physics/Body.h\"\n", true},  // siblings
      {"platform/physics/Body.h", "#include \"units/士兵.h\"\n", true},            // game header
      {"platform/render/gl/Gl.cpp", "#include \"platform/render/Mesh.h\"\n", false},
      {"platform/render/Mesh.h", "#include \"platform/render/gl/Gl.h\"\n", true},
      {"platform/render/gl/Gl.h", "", false},
      {"units/士兵.h", "#include \"input/Lerp.h\"\n#include <vector>\n", false},
      {"input/Lerp.h", "#include \"units/士兵.h\"\n", true},
      {"core/Cheap.h", "#include \"platform/render/gl/Gl.h\"\n", true},  // app only
      {"app/main.cpp", "#include \"platform/render/gl/Gl.h\"\n#include \"ui/Hud.h\"\n", false},
      {"ui/Hud.h", "// #include \"app/main.cpp\" is a comment, not an include\n", false},
      {"stray/Thing.h", "", true},  // a folder outside the table
  };
  int expected = 0;
  for (const Row& row : rows) {
    fs::create_directories((root / row.file).parent_path());
    std::ofstream(root / row.file) << row.text;
    expected += row.offends;
  }
  const std::vector<std::string> found = violations(root);
  fs::remove_all(root);
  for (const Row& row : rows) {
    const bool reported = std::any_of(found.begin(), found.end(), [&](const std::string& line) {
      return line.rfind(std::string(row.file) + ":", 0) == 0;
    });
    EXPECT_EQ(reported, row.offends) << row.file << "\n" << joined(found);
  }
  EXPECT_EQ(static_cast<int>(found.size()), expected) << joined(found);
}

TEST(Layers, EveryIncludeFollowsTheDirection) {
  const std::vector<std::string> found = violations(SANGUO_SOURCE_DIR);
  EXPECT_TRUE(found.empty()) << "includes against the layer direction (tests/LayersTest.cpp):\n"
                             << joined(found);
}

}  // namespace
