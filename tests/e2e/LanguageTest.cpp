// One language at a time: every text a player can read has its line in both tables (the
// Chinese texts are the keys of the English table), and no shown text is in the other
// script. Checked on the UI packages and the texts the code writes, and on what real play
// shows: the bot's game from a new record into Game_2, and a scripted tour of the title
// screen, the settings panel, the story and the HUD's pop-ups, each in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <rapidxml/rapidxml.hpp>
#include <regex>
#include <set>
#include <sstream>

#include "core/GameGlobal.h"
#include "tests/support/RunSim.h"
#include "ui/AdManager.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// [SECTION] Scripts

std::u32string codePoints(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : 3;
    char32_t cp = extra == 0 ? b : b & (0x3F >> extra);
    for (int k = 1; k <= extra && i + static_cast<std::size_t>(k) < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

/// Han characters and the full-width punctuation that goes with them.
bool hasCjk(const std::string& s) {
  for (char32_t c : codePoints(s)) {
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0x3400 && c <= 0x9FFF) ||
        (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF))
      return true;
  }
  return false;
}

/// Any Latin letter: a Chinese screen has none, numbers and symbols aside.
bool hasLatin(const std::string& s) {
  for (char32_t c : codePoints(s)) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7))
      return true;
  }
  return false;
}

/// Digits and symbols only ("12", "4:59", "×"): the same in both languages, no line needed.
bool wordless(const std::string& s) {
  return !hasCjk(s) && !hasLatin(s);
}

// [SECTION] The English table

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

const fs::path ASSETS = SANGUO_ASSET_DIR;

/// The shipped English lines by their Chinese keys.
const std::map<std::string, std::string>& englishTable() {
  static const std::map<std::string, std::string> table = [] {
    std::map<std::string, std::string> t;
    std::string text = readFile(ASSETS / "Data" / "语言_英文.xml");
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<> doc;
    doc.parse<0>(buffer.data());
    for (auto* n = doc.first_node("strings")->first_node("string"); n;
         n = n->next_sibling("string"))
      t[n->first_attribute("key")->value()] = n->value();
    return t;
  }();
  return table;
}

/// The "{0}", "{1}"... of a pattern.
std::multiset<std::string> marks(const std::string& s) {
  std::multiset<std::string> out;
  static const std::regex mark(R"(\{\d+\})");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), mark); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

/// Whether a text is a pattern of the table filled in: its pieces around the marks, in order.
bool fills(const std::string& pattern, const std::string& text) {
  static const std::regex mark(R"(\{\d+\})");
  std::vector<std::string> pieces;
  std::sregex_token_iterator it(pattern.begin(), pattern.end(), mark, -1), end;
  for (; it != end; ++it) pieces.push_back(*it);
  if (pattern.size() >= 3 && std::regex_search(pattern.substr(pattern.size() - 3), mark))
    pieces.emplace_back();
  if (pieces.size() < 2) return false;
  if (text.compare(0, pieces.front().size(), pieces.front()) != 0) return false;
  std::size_t at = pieces.front().size();
  for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
    at = text.find(pieces[i], at + 1);
    if (at == std::string::npos) return false;
    at += pieces[i].size();
  }
  const std::string& last = pieces.back();
  return text.size() > at && text.size() - at >= last.size() &&
         text.compare(text.size() - last.size(), last.size(), last) == 0;
}

/// Whether a Chinese text shown has its English line, as it is or as a pattern filled in.
bool hasEnglishLine(const std::string& text) {
  const auto& table = englishTable();
  if (table.contains(text)) return true;
  for (const auto& [key, value] : table) {
    if (!marks(key).empty() && fills(key, text)) return true;
  }
  return false;
}

// [SECTION] Texts written by the game

struct PackageText {
  std::string where;
  std::string text;
  bool translated;
};

void packageTexts(const Json& node, const std::string& where, std::vector<PackageText>& out) {
  if (node.is_object()) {
    bool translated = !node.contains("translate") || node["translate"] != false;
    for (const char* key : {"text", "title", "titleFormat"}) {
      if (node.contains(key) && node[key].is_string())
        out.push_back({where + "/" + node.value("name", "?"), node[key], translated});
    }
    for (const auto& [k, v] : node.items()) packageTexts(v, where, out);
  } else if (node.is_array()) {
    for (const auto& v : node) packageTexts(v, where, out);
  }
}

/// Literal texts that the game's code hands to a text shown to the player.
std::vector<PackageText> codeTexts() {
  std::vector<PackageText> out;
  static const std::regex sink(
      "(飘字提示|setText|setTextFormat|setTitle|写场景倒计时|新手引导文本显示|"
      "Translations::format|Translations::translate)\\(\\s*\"([^\"\\\\]*)\"");
  const fs::path root = SANGUO_SOURCE_DIR;
  for (const char* dir : {"core", "units", "economy", "workers", "siege", "ui", "input"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::string code = readFile(entry.path());
      for (auto it = std::sregex_iterator(code.begin(), code.end(), sink);
           it != std::sregex_iterator(); ++it)
        out.push_back({entry.path().filename().string(), (*it)[2].str(), true});
    }
  }
  // Texts the code keeps in tables and constants of its own.
  for (int step = 0; step < 6; ++step) {
    GameGlobal::新手引导步骤列表 = {};
    for (int done = 0; done < step; ++done)
      GameGlobal::新手引导步骤列表[static_cast<std::size_t>(done)] = true;
    out.push_back({"tutorial step " + std::to_string(step), GameGlobal::新手引导提示(), true});
  }
  GameGlobal::新手引导步骤列表 = {};
  out.push_back({"AdManager", AdManager::AD_ERROR_MSG, true});
  out.push_back({"AdManager", AdManager::AD_CLOSE_EARLY_MSG, true});
  return out;
}

}  // namespace

// [SECTION] The tables

TEST(LanguageTables, EveryTextOfThePackagesAndTheCodeHasItsEnglishLine) {
  std::vector<PackageText> texts = codeTexts();
  for (const auto& file : fs::directory_iterator(ASSETS / "UI")) {
    packageTexts(Json::parse(readFile(file.path())), file.path().stem().string(), texts);
  }
  ASSERT_GT(texts.size(), 100u) << "the scan found the texts";
  for (const PackageText& t : texts) {
    if (t.text.empty() || wordless(t.text)) continue;
    SCOPED_TRACE(t.where + ": " + t.text);
    EXPECT_TRUE(t.translated) << "a text with words shown as written is Chinese in English";
    EXPECT_FALSE(hasLatin(t.text)) << "a text the game writes is Chinese, the table's key";
    EXPECT_TRUE(hasEnglishLine(t.text)) << "no English line";
  }
}

TEST(LanguageTables, EachLineIsChineseToEnglishWithTheSameMarks) {
  ASSERT_FALSE(englishTable().empty());
  for (const auto& [key, value] : englishTable()) {
    SCOPED_TRACE(key);
    EXPECT_TRUE(hasCjk(key));
    EXPECT_FALSE(hasLatin(key));
    EXPECT_FALSE(value.empty());
    EXPECT_FALSE(hasCjk(value)) << value;
    EXPECT_EQ(marks(key), marks(value)) << value;
  }
}

// [SECTION] Real play

namespace {
/// A tour by script of what the bot passes by: the title screen and its settings, the story,
/// the HUD's pop-ups and floating messages (videos that fail and that close early).
const char* const TOUR = R"({"t":0.1,"click":"UI_Login/设置按钮"}
{"t":0.3,"click":"设置界面/面板/音乐按钮"}
{"t":0.5,"click":"设置界面/面板/完成按钮"}
{"t":0.7,"click":"UI_Login/开始游戏按钮"}
{"t":1.5,"click":"剧情对话/对话结束按钮"}
{"t":1.7,"click":"UI_Game/武装商务"}
{"t":2.2,"click":"UI_Game/关闭2"}
{"t":2.4,"click":"UI_Game/坐骑商务"}
{"t":2.5,"ad":"fail"}
{"t":3.4,"click":"UI_Game/坐骑商务"}
{"t":3.5,"ad":"close_early"}
{"t":4.4,"click":"UI_Game/更多游戏"}
{"t":4.8,"click":"UI_Game/更多游戏背景"}
{"t":5.0,"click":"UI_Game/设置按钮"}
{"t":5.3,"click":"设置界面/面板/音效按钮"}
)";

std::set<std::string> shownTexts(const SimRun& run) {
  std::set<std::string> out;
  for (const auto& t : run.state["texts"]) out.insert(t.get<std::string>());
  return out;
}
}  // namespace

TEST(LanguagePlay, EveryTextShownInPlayIsInTheLanguageChosen) {
  struct Row {
    const char* lang;
    std::vector<std::string> expected;  ///< a few texts that show the runs got there
  };
  const Row rows[] = {
      {"zh",
       {"开始游戏", "设置", "知道了", "开战", "第4关解锁", "广告加载失败",
        "完整观看广告才能获取奖励哦"}},
      {"en",
       {"Start Game", "Settings", "Got it", "Fight", "Stage 4", "The video failed to load",
        "Watch the whole video to get the reward"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.lang);
    fs::path dir = makeTempDir("language");
    writeFile(dir / "tour.jsonl", TOUR);
    SimRun tour = runSim({"--scene", "Login", "--seconds", "6", "--save-dir",
                          (dir / "tour").string(), "--script", (dir / "tour.jsonl").string(),
                          "--lang", row.lang, "--texts", "--trace-every", "0.1"});
    ASSERT_EQ(tour.exitCode, 0) << tour.errors;
    SimRun game = runSim({"--autoplay", "--save-dir", (dir / "game").string(), "--lang", row.lang,
                          "--texts", "--trace-every", "0.25"});
    ASSERT_EQ(game.exitCode, 0) << game.errors;
    ASSERT_EQ(game.state["scene"], "Game_2");

    std::set<std::string> shown = shownTexts(tour);
    shown.merge(shownTexts(game));
    for (const std::string& want : row.expected) EXPECT_TRUE(shown.contains(want)) << want;
    const bool english = std::string(row.lang) == "en";
    for (const std::string& text : shown) {
      SCOPED_TRACE(text);
      if (english) {
        EXPECT_FALSE(hasCjk(text)) << "Chinese on an English screen";
      } else {
        EXPECT_FALSE(hasLatin(text)) << "a Latin word on a Chinese screen";
        if (!wordless(text)) {
          EXPECT_TRUE(hasEnglishLine(text)) << "no English line";
        }
      }
    }
  }
}
