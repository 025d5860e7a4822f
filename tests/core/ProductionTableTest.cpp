/*
 * Writes small tab-separated tables to a temporary asset root, loads them through
 * ConfigParser::LoadAll and checks what the two lookups, the error text and the log then hold.
 * GetDef finds a row by area, technology and technology level, while GetDef_2 takes the area level
 * the row requires as its last key. The tables, the parser's state and the asset root are static
 * and outlive a test, so the fixture resets them before and after each one. The last test checks
 * the shipped table itself for consistent data.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "core/common/ConfigParser.h"
#include "core/common/ConfigParserManager.h"
#include "core/production/生产定义.h"
#include "core/production/生产配置表.h"
#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;
using Common::ConfigParserManager;

// Loads tables from a private asset root so the shipped table cannot interfere.
class ProductionTableTest : public testing::Test {
 protected:
  void SetUp() override {
    // Test processes may run in parallel, so each gets a root of its own.
    root_ = fs::temp_directory_path() /
            ("production-table-" + std::to_string(std::random_device{}()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "Data");
    engine::AssetStore::setRoot(root_);
    clearState();
  }
  // The root goes back to the shipped assets before the directory is deleted, so the store is not
  // left pointing at a removed path. The error_code overload keeps a failed deletion from
  // throwing.
  void TearDown() override {
    clearState();
    engine::AssetStore::setRoot(SANGUO_ASSET_DIR);
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  static void clearState() {
    生产配置表::Infos_1.clear();
    生产配置表::Infos_2.clear();
    ConfigParserManager::Files.clear();
    ConfigParserManager::ErrorStr.clear();
    engine::Log::clear();
  }

  // The temporary stream closes at the end of its statement, so the text is on disk before LoadAll
  // reads it. Only the log is cleared here; the tables stay, which the reload test depends on.
  void load(const std::string& text) {
    std::ofstream(root_ / fs::path(u8"Data/生产配置表.txt"), std::ios::binary) << text;
    engine::Log::clear();
    Common::ConfigParser::LoadAll();
  }

  static std::vector<engine::LogLine> linesOf(engine::LogLevel level) {
    std::vector<engine::LogLine> out;
    for (const auto& line : engine::Log::lines()) {
      if (line.level == level) out.push_back(line);
    }
    return out;
  }

  fs::path root_;
};

TEST_F(ProductionTableTest, RowFillsItsDefinitionAndBothLookupsFindIt) {
  load(
      "// 区域名称\t科技名\t描述\t科技等级\t数值\t消耗金币\t等级上限\t区域名称限制\t区域等级限制\n"
      "步兵兵营\t攻击力\t步兵攻击力12\t2\t12.5\t1500\t5\t主城\t3\n");

  const 生产定义* def = 生产配置表::GetDef("步兵兵营", "攻击力", 2);
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->描述, "步兵攻击力12");
  EXPECT_FLOAT_EQ(def->数值, 12.5f);
  EXPECT_EQ(def->消耗金币(), 1500);
  EXPECT_EQ(def->消耗金币文本(), "1k");
  EXPECT_EQ(def->等级上限, 5);
  EXPECT_EQ(def->区域名称限制, "主城");
  EXPECT_EQ(def->区域等级限制, 3);
  // The last key is now 3, the row's 区域等级限制, not its technology level 2. Getting the same pointer
  // shows that both indexes share one definition.
  EXPECT_EQ(生产配置表::GetDef_2("步兵兵营", "攻击力", 3), def);

  EXPECT_TRUE(linesOf(engine::LogLevel::Error).empty());
  const auto info = linesOf(engine::LogLevel::Info);
  ASSERT_EQ(info.size(), 1u);
  EXPECT_EQ(info[0].text, "配置表加载成功");
}

TEST_F(ProductionTableTest, LookupsWithAnyUnknownKeyReturnNull) {
  load("骑兵兵营\t生命值\t-\t1\t160\t300\t4\t骑兵兵营\t1\n");
  struct Case {
    const char* area;
    const char* tech;
    int level;
  };
  // The first three cases each change one key of the stored row. The fourth adds only a trailing
  // space, so names must match exactly, without trimming. The row has level 1 for both technology
  // and area, so one set of keys serves both lookups.
  for (const Case& c : {Case{"步兵兵营", "生命值", 1}, Case{"骑兵兵营", "攻击力", 1},
                        Case{"骑兵兵营", "生命值", 2}, Case{"骑兵兵营 ", "生命值", 1}}) {
    SCOPED_TRACE(std::string(c.area) + "/" + c.tech + "/" + std::to_string(c.level));
    EXPECT_EQ(生产配置表::GetDef(c.area, c.tech, c.level), nullptr);
    EXPECT_EQ(生产配置表::GetDef_2(c.area, c.tech, c.level), nullptr);
  }
}

TEST(ProductionDefinition, GoldCostTextAbbreviatesThousandsAndMillions) {
  // The division truncates, so 1999 gives "1k" and 999999 gives "999k". From 1000000000 on, the
  // count is of thousands of millions with "m+" behind it: INT_MAX, 2147483647, gives "2m+".
  // Negative costs are written out in full.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, "0"},         {999, "999"},    {1000, "1k"},        {1999, "1k"},
      {999999, "999k"}, {1000000, "1m"}, {999999999, "999m"}, {1000000000, "1m+"},
      {INT_MAX, "2m+"}, {-5, "-5"},      {-5000, "-5000"},
  };
  for (const auto& [cost, text] : cases) {
    生产定义 def;
    def.消耗金币(cost);
    EXPECT_EQ(def.消耗金币(), cost);
    EXPECT_EQ(def.消耗金币文本(), text) << cost;
  }
}

TEST_F(ProductionTableTest, FirstRowOfAKeyPathWinsInEachIndex) {
  load(
      "仓库\t容量\t甲\t1\t200\t100\t4\t仓库\t1\n"
      "仓库\t容量\t乙\t1\t400\t200\t4\t仓库\t2\n"
      "仓库\t容量\t丙\t1\t800\t300\t4\t仓库\t1\n");
  // Repeated keys are not an error. All three rows have technology level 1, so GetDef keeps 甲; the
  // area levels are 1, 2 and 1, so GetDef_2 finds 甲 and 乙, and neither lookup returns 丙.
  ASSERT_TRUE(ConfigParserManager::ErrorStr.empty()) << ConfigParserManager::ErrorStr;
  ASSERT_NE(生产配置表::GetDef("仓库", "容量", 1), nullptr);
  EXPECT_EQ(生产配置表::GetDef("仓库", "容量", 1)->描述, "甲");
  ASSERT_NE(生产配置表::GetDef_2("仓库", "容量", 1), nullptr);
  EXPECT_EQ(生产配置表::GetDef_2("仓库", "容量", 1)->描述, "甲");
  ASSERT_NE(生产配置表::GetDef_2("仓库", "容量", 2), nullptr);
  EXPECT_EQ(生产配置表::GetDef_2("仓库", "容量", 2)->描述, "乙");
}

TEST_F(ProductionTableTest, GetDef_2ReturnsTheFirstRowOfTheFileForAnAreaLevel) {
  // Technology levels 3 and 2 both need area level 2; level 3 comes first in the file.
  load(
      "商队\t运载量\t三级\t3\t45\t1500\t3\t商队\t2\n"
      "商队\t运载量\t一级\t1\t20\t200\t3\t商队\t1\n"
      "商队\t运载量\t二级\t2\t30\t600\t3\t商队\t2\n");
  ASSERT_NE(生产配置表::GetDef_2("商队", "运载量", 2), nullptr);
  EXPECT_EQ(生产配置表::GetDef_2("商队", "运载量", 2)->描述, "三级");
  EXPECT_EQ(生产配置表::GetDef_2("商队", "运载量", 1)->描述, "一级");
  // An area level that no row names gives null; there is no fallback to the nearest lower level.
  EXPECT_EQ(生产配置表::GetDef_2("商队", "运载量", 3), nullptr);
}

TEST_F(ProductionTableTest, MalformedRowsAreLeftOutAndLoggedAsOneError) {
  load(
      "// header\n"
      "神庙\t治疗速度\t好\t1\t2\t200\t3\t神庙\t1\n"
      "神庙\t治疗速度\t坏\t2\t3.5\t600\tthree\t神庙\t2\n"
      "\n"
      "神庙\t治疗速度\t好\t3\t5\t1400\t3\t神庙\t3\n"
      "\t\t\n"
      "神庙\t治疗速度\t缺\t4\t6\t2000\t3\t神庙\n");

  const std::string& errors = ConfigParserManager::ErrorStr;
  // Positions count physical lines, including the header, the empty line and the line of tabs, so
  // the bad number is on 3 and the row short of its ninth column on 7. An rfind from position 0
  // that returns 0 means the text starts with this entry.
  EXPECT_EQ(errors.rfind("Data/生产配置表.txt: 3----Exception:", 0), 0u) << errors;
  EXPECT_NE(errors.find("\nData/生产配置表.txt: 7----Exception:"), std::string::npos) << errors;
  EXPECT_EQ(std::count(errors.begin(), errors.end(), '\n'), 2) << errors;
  EXPECT_EQ(errors.back(), '\n');

  const auto logged = linesOf(engine::LogLevel::Error);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].text, errors);
  EXPECT_TRUE(linesOf(engine::LogLevel::Info).empty());

  EXPECT_NE(生产配置表::GetDef("神庙", "治疗速度", 1), nullptr);
  EXPECT_NE(生产配置表::GetDef("神庙", "治疗速度", 3), nullptr);
  // A rejected row must be missing from both indexes, while the good rows around it still load.
  for (int level : {2, 4}) {
    EXPECT_EQ(生产配置表::GetDef("神庙", "治疗速度", level), nullptr) << level;
    EXPECT_EQ(生产配置表::GetDef_2("神庙", "治疗速度", level), nullptr) << level;
  }
}

TEST_F(ProductionTableTest, ReloadRebuildsTheAreaLevelIndexButKeepsEarlierRowsOfTheOther) {
  load("马厩\t坐骑速度\t旧\t1\t1.1\t250\t3\t马厩\t1\n");
  load("马厩\t坐骑速度\t新\t1\t1.2\t300\t3\t马厩\t2\n");
  ASSERT_NE(生产配置表::GetDef("马厩", "坐骑速度", 1), nullptr);
  EXPECT_EQ(生产配置表::GetDef("马厩", "坐骑速度", 1)->描述, "旧");
  // The old row needed area level 1 and the new one needs 2. GetDef_2 has forgotten the old row,
  // although GetDef still returns it for the same technology level.
  EXPECT_EQ(生产配置表::GetDef_2("马厩", "坐骑速度", 1), nullptr);
  ASSERT_NE(生产配置表::GetDef_2("马厩", "坐骑速度", 2), nullptr);
  EXPECT_EQ(生产配置表::GetDef_2("马厩", "坐骑速度", 2)->描述, "新");
  ASSERT_EQ(ConfigParserManager::Files.size(), 1u);
}

TEST_F(ProductionTableTest, MissingAssetLogsOnlyTheStoreErrorAndTheOutcome) {
  // load() is skipped on purpose, so no table file exists under the root. The store logs the error
  // itself and the parser collects none, which is why the outcome line is still the success text.
  Common::ConfigParser::LoadAll();
  const auto& lines = engine::Log::lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].level, engine::LogLevel::Error);
  EXPECT_NE(lines[0].text.find("Data/生产配置表"), std::string::npos);
  EXPECT_EQ(lines[1].level, engine::LogLevel::Info);
  EXPECT_EQ(lines[1].text, "配置表加载成功");
  EXPECT_TRUE(生产配置表::Infos_2.empty());
}

TEST_F(ProductionTableTest, ShippedTableLoadsCleanAndIsConsistent) {
  engine::AssetStore::setRoot(SANGUO_ASSET_DIR);
  Common::ConfigParser::LoadAll();
  ASSERT_EQ(ConfigParserManager::ErrorStr, "");
  ASSERT_TRUE(linesOf(engine::LogLevel::Error).empty());
  ASSERT_FALSE(生产配置表::Infos_2.empty());

  for (const auto& [area, techs] : 生产配置表::Infos_2) {
    for (const auto& [tech, levels] : techs) {
      SCOPED_TRACE(area + "/" + tech);
      // Counting up while enumerating works because the map keeps file order: a gap, a repeat or a
      // swapped pair of levels breaks the sequence.
      int expected = 1;
      for (const auto& [level, def] : levels) {
        EXPECT_EQ(level, expected++) << "levels run 1..N in file order";
        EXPECT_EQ(def->等级上限, static_cast<int>(levels.size()));
        EXPECT_GE(def->消耗金币(), 0);
        EXPECT_TRUE(生产配置表::Infos_2.contains(def->区域名称限制)) << def->区域名称限制;
        EXPECT_GE(def->区域等级限制, 1);
        // The area level a row requires must lead back to a row of the same technology.
        EXPECT_NE(生产配置表::GetDef_2(area, tech, def->区域等级限制), nullptr);
      }
    }
  }
}

}  // namespace
