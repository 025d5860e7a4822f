// The bundle of the game scenes' assets that the web build fetches after its first frame:
// every record lands under the asset root as the file it names, and a damaged bundle or one
// naming a file outside the root is refused with a logged error, keeping what came before.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/web/LateAssets.h"
#include "platform/log/Log.h"
#include "tests/support/RunSim.h"

namespace {
namespace fs = std::filesystem;

std::string record(const std::string& path, const std::string& contents) {
  auto length = [](std::size_t n) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i)
      out[static_cast<std::size_t>(i)] = static_cast<char>((n >> (8 * i)) & 0xFF);
    return out;
  };
  return length(path.size()) + path + length(contents.size()) + contents;
}

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct BundleCase {
  const char* name;
  std::string bundle;
  bool ok;
  std::vector<std::pair<std::string, std::string>> files;  ///< what must be under the root
  const char* logged;                                      ///< part of the error, or null
};

TEST(LateAssets, EachRecordBecomesItsFileAndADamagedBundleStopsWithAnError) {
  const std::string scene = R"({"objects":[]})";
  const std::string binary("\x00\x01\xff", 3);
  const BundleCase cases[] = {
      {"two files, one in a nested folder, one of them binary",
       record("Scenes/Game_1.json", scene) + record("Prefab/兵种/步兵.bin", binary),
       true,
       {{"Scenes/Game_1.json", scene}, {"Prefab/兵种/步兵.bin", binary}},
       nullptr},
      {"an empty bundle", "", true, {}, nullptr},
      {"cut inside the second record",
       record("UI/Main.json", "{}") + record("UI/Bar.json", "{}").substr(0, 17),
       false,
       {{"UI/Main.json", "{}"}},
       "is damaged"},
      {"cut inside a length", std::string("\x05\x00", 2), false, {}, "is damaged"},
      {"a path that climbs out", record("../outside.json", "{}"), false, {}, "outside the assets"},
      {"an absolute path", record("/etc/outside.json", "{}"), false, {}, "outside the assets"},
  };
  for (const BundleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path root = makeTempDir("late-assets") / "assets";
    engine::Log::clear();
    EXPECT_EQ(web::unpackLateAssets(c.bundle, root.string()), c.ok);
    for (const auto& [path, contents] : c.files) {
      const fs::path relative(std::u8string(path.begin(), path.end()));
      EXPECT_EQ(readFile(root / relative), contents) << path;
    }
    EXPECT_FALSE(fs::exists(root.parent_path() / "outside.json"));
    bool found = false;
    for (const auto& line : engine::Log::lines()) {
      if (c.logged && line.level == engine::LogLevel::Error &&
          line.text.find(c.logged) != std::string::npos)
        found = true;
    }
    EXPECT_EQ(found, c.logged != nullptr);
  }
}

}  // namespace
