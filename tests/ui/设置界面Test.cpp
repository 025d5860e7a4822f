// The settings panel as a player uses it, through `sanguo sim`: the HUD's gear opens it, its
// switches silence the music and the sounds, its language buttons switch every shown text at
// once, and each choice is stored under "Settings" and holds in the next run; the player
// record's stored form is untouched.
#include <gtest/gtest.h>

#include <functional>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// Pairs a finished run with its settings. The store keeps them as text, so they are parsed once
// here; null tells a test that the key was never written, which differs from settings written with
// their default values.
struct PanelRun {
  SimRun sim;
  Json settings;  ///< the stored "Settings", null when there is none
};

// Runs the sim for 1.5 seconds on the given save directory. Two calls with the same directory act
// as one run and the next, since the store is all they share; the script goes to a directory of
// its own. Empty lines make a run without clicks, and extra arguments go last. The dump of 背景音乐 is
// what musicAudible reads later.
PanelRun play(const fs::path& save, const std::string& lines, std::vector<std::string> extra = {}) {
  fs::path script = makeTempDir("settings-script") / "script.jsonl";
  writeFile(script, lines);
  std::vector<std::string> args = {"--seconds", "1.5",           "--save-dir", save.string(),
                                   "--script",  script.string(), "--dump",     "背景音乐",
                                   "--dump",    "UI_Game"};
  args.insert(args.end(), extra.begin(), extra.end());
  PanelRun r{runSim(args), Json()};
  // The store is a const reference, where indexing a key that is absent is not allowed, hence the
  // contains check before the lookup.
  const Json& store = r.sim.state["store"];
  if (store.contains("Settings")) r.settings = Json::parse(store["Settings"].get<std::string>());
  return r;
}

// Reads the first dumped object of that name, so it needs a state that came from play; check the
// exit code first.
bool musicAudible(const SimRun& run) {
  return run.state["dump"]["背景音乐"][0]["fields"]["audible"].get<bool>();
}

/// The text shown on a child of the HUD, found by name anywhere in its tree.
std::string hudText(const SimRun& run, const std::string& name) {
  // A std::function because the lambda calls itself. The search is depth first, and a match with
  // empty text counts as no match: the caller goes on to the siblings.
  std::function<std::string(const Json&)> find = [&](const Json& node) -> std::string {
    if (node.value("name", "") == name && node.contains("text")) return node["text"];
    for (const auto& child : node.value("children", Json::array())) {
      if (std::string t = find(child); !t.empty()) return t;
    }
    return {};
  };
  for (const auto& tree : run.state["ui"]) {
    // Only the HUD's own tree is searched, so a child of the same name in another screen cannot
    // answer.
    if (tree["name"] == "UI_Game") return find(tree);
  }
  return {};
}

std::vector<std::string> screens(const SimRun& run) {
  std::vector<std::string> names;
  for (const auto& tree : run.state["ui"]) names.push_back(tree["name"]);
  return names;
}

// The line break inside the raw string is needed: the script holds one JSON object per line, and
// callers append their own clicks directly. Those come later than 0.2, when the panel is already
// open.
const char* const OPEN = R"({"t":0.2,"click":"UI_Game/设置按钮"}
)";
}  // namespace

TEST(SettingsPanel, EachChoiceAppliesAtOnceAndHoldsInTheNextRun) {
  struct Row {
    const char* what;
    std::string clicks;  ///< after the panel opened
    bool music;
    bool sounds;
    const char* language;
    const char* fightButton;  ///< the battle button's title, in this run and the next
  };
  // An empty language means none was ever chosen, while switching back to Chinese stores "zh",
  // though both show 开战. The rows with two clicks prove that a switch toggles and that the last
  // choice is the one stored.
  const Row rows[] = {
      {"music off", R"({"t":0.4,"click":"设置界面/面板/音乐按钮"})", false, true, "", "开战"},
      {"music off and on again",
       "{\"t\":0.4,\"click\":\"设置界面/面板/音乐按钮\"}\n"
       "{\"t\":0.6,\"click\":\"设置界面/面板/音乐按钮\"}",
       true, true, "", "开战"},
      {"sounds off", R"({"t":0.4,"click":"设置界面/面板/音效按钮"})", true, false, "", "开战"},
      {"English", R"({"t":0.4,"click":"设置界面/面板/英文按钮"})", true, true, "en", "Fight"},
      {"English, then Chinese again",
       "{\"t\":0.4,\"click\":\"设置界面/面板/英文按钮\"}\n"
       "{\"t\":0.6,\"click\":\"设置界面/面板/中文按钮\"}",
       true, true, "zh", "开战"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // A new save for each row, or one row's choices would carry into the next.
    fs::path save = makeTempDir("settings");
    PanelRun first = play(save, std::string(OPEN) + row.clicks + "\n");
    ASSERT_EQ(first.sim.exitCode, 0) << first.sim.errors;
    ASSERT_TRUE(first.settings.is_object());
    EXPECT_EQ(first.settings["version"], 1);
    EXPECT_EQ(first.settings["music"], row.music);
    EXPECT_EQ(first.settings["sounds"], row.sounds);
    EXPECT_EQ(first.settings["language"], row.language);
    EXPECT_EQ(musicAudible(first.sim), row.music);
    EXPECT_EQ(hudText(first.sim, "开战按钮"), row.fightButton) << "the switch shows at once";
    // No row clicks a closing button, so the panel must still be the last screen listed when the
    // run ends.
    EXPECT_EQ(screens(first.sim).back(), "设置界面");

    // The same save with no clicks and no language argument, so whatever differs from the defaults
    // can only come from the store.
    PanelRun next = play(save, "");
    ASSERT_EQ(next.sim.exitCode, 0) << next.sim.errors;
    EXPECT_EQ(musicAudible(next.sim), row.music);
    EXPECT_EQ(hudText(next.sim, "开战按钮"), row.fightButton);
    EXPECT_EQ(next.settings, first.settings) << "a run that changes nothing writes nothing";
    EXPECT_EQ(next.sim.state["store"]["PlayerData"], first.sim.state["store"]["PlayerData"]);
    EXPECT_EQ(logTexts(next.sim, "error"), std::vector<std::string>{});
  }
}

// Three runs share one save, and their order matters: the first stores English, the second
// overrides it by argument, the third passes the same argument but clicks English.
TEST(SettingsPanel, ALanguageNamedForTheRunWinsUntilThePlayerChoosesInThePanel) {
  fs::path save = makeTempDir("settings-named");
  PanelRun chose =
      play(save, std::string(OPEN) + R"({"t":0.4,"click":"设置界面/面板/英文按钮"})" + "\n");
  ASSERT_EQ(chose.sim.exitCode, 0) << chose.sim.errors;
  // English is stored by now, so a Chinese title can only come from the argument.
  PanelRun named = play(save, "", {"--lang", "zh"});
  EXPECT_EQ(hudText(named.sim, "开战按钮"), "开战");
  PanelRun chosenAgain =
      play(save, std::string(OPEN) + R"({"t":0.4,"click":"设置界面/面板/英文按钮"})" + "\n",
           {"--lang", "zh"});
  EXPECT_EQ(hudText(chosenAgain.sim, "开战按钮"), "Fight");
}

TEST(SettingsPanel, ItsButtonsCloseItAndTheGearOpensOnlyOne) {
  const std::pair<const char*, const char*> closers[] = {
      {"done", "设置界面/面板/完成按钮"},
      {"cross", "设置界面/面板/关闭按钮"},
  };
  for (const auto& [what, path] : closers) {
    SCOPED_TRACE(what);
    // The gear is clicked at 0.2 and again at 0.3, then one closing click follows at 0.5. Had the
    // second click opened another panel, one would be left in the list of screens.
    PanelRun r = play(makeTempDir("settings-close"),
                      std::string(OPEN) + "{\"t\":0.3,\"click\":\"UI_Game/设置按钮\"}\n" +
                          "{\"t\":0.5,\"click\":\"" + path + "\"}\n");
    ASSERT_EQ(r.sim.exitCode, 0) << r.sim.errors;
    EXPECT_EQ(screens(r.sim), (std::vector<std::string>{"UI_Game", "剧情对话"}));
    EXPECT_TRUE(r.settings.is_null()) << "opening and closing stores nothing";
  }
}
