// Asset paths resolve to files inside the asset roots only: a link in an overlay folder that
// leads out of every root ("Prefab/root -> /") is refused with one error, while links that
// stay inside the roots keep working.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/assets/SceneLoader.h"
#include "tests/support/TestWorld.h"

namespace fs = std::filesystem;
using engine::AssetStore;

namespace {
class BoundsAssetPath : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    outside_ = assetDir_.parent_path() / "outside";
    fs::create_directories(outside_);
    std::ofstream(outside_ / "secret.txt") << "not an asset";
    std::ofstream(outside_ / "Thing.json") << R"({"name":"Stolen"})";
    writeAsset("Real/inside.txt", "an asset");
  }
  void link(const std::string& at, const fs::path& to) {
    fs::create_directories((assetDir_ / at).parent_path());
    fs::create_symlink(to, assetDir_ / at);
  }
  [[nodiscard]] int refusals() const {
    int n = 0;
    for (const auto& line : engine::Log::lines()) {
      n += line.level == engine::LogLevel::Error &&
           line.text.find("资源路径指向资源目录之外") != std::string::npos;
    }
    return n;
  }
  fs::path outside_;
};
}  // namespace

TEST_F(BoundsAssetPath, LinksOutOfTheRootsAreRefusedOnceAndLinksWithinThemWork) {
  link("Prefab/root", "/");
  link("Prefab/away", outside_);
  link("Prefab/secret.txt", outside_ / "secret.txt");
  link("Prefab/alias", assetDir_ / "Real");
  link("Prefab/near.txt", "../Real/inside.txt");
  struct Case {
    const char* path;
    const char* text;  ///< the asset's contents; null when it must be refused
  } cases[] = {
      {"Prefab/root/etc/passwd", nullptr}, {"Prefab/away/secret", nullptr},
      {"Prefab/secret", nullptr},          {"Prefab/alias/inside", "an asset"},
      {"Prefab/near", "an asset"},         {"Real/inside", "an asset"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    engine::Log::clear();
    for (int twice = 0; twice < 2; ++twice) {
      auto text = AssetStore::text(c.path);
      EXPECT_EQ(text.has_value(), c.text != nullptr);
      if (text && c.text) {
        EXPECT_EQ(*text, c.text);
      }
    }
    EXPECT_EQ(refusals(), c.text ? 0 : 1) << "one error for the file, however often it is asked";
  }
  engine::Log::clear();
  EXPECT_EQ(engine::SceneLoader::instantiate("Prefab/away/Thing"), nullptr);
  EXPECT_EQ(refusals(), 1);
}
