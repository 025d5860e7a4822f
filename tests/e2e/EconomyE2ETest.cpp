// Game_1 from a new record to a captured enemy barracks, played through the real `sanguo sim`
// with a thumb's inputs only: a tree harvested and its gold collected, the main city paid and
// built, a general chosen for the infantry barracks, food paid into its production, the
// battle started from the HUD and won, and the enemy barracks held until it is taken. The run
// samples the hero, the spots and the HUD every tenth of a second, so the checks read the
// road as it went, not only where it ended.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <sstream>

#include "tests/support/RunSim.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {
// [SECTION] What is sampled

const char* const HERO = "主角 士兵";
const char* const CITY = "建筑[_建筑类型=主城]";
const char* const CITY_SPOT = "建筑[_建筑类型=主城] 建筑触发器";
const char* const CITY_PANELS = "建筑[_建筑类型=主城] UIPanel";
const char* const BARRACKS = "建筑[_建筑类型=步兵兵营]";
const char* const BARRACKS_SPOT = "建筑[_建筑类型=步兵兵营] 建筑触发器";
const char* const SOLDIERS = "友方人工智能";
const char* const CAMP = "敌方兵营";
const char* const HUD = "HUD UIPanel";
const char* const MUSTER_POINTS = "备战区 MeshRenderer";

constexpr double SAMPLE = 0.1;  ///< seconds between trace samples

std::size_t samplesIn(double seconds) {
  return static_cast<std::size_t>(std::lround(seconds / SAMPLE));
}

// [SECTION] The thumb's script
// Each phase starts when the one before has had time to finish on Game_1's prices and
// distances; a walk that arrives early simply waits there.

const Phase PLAY[] = {
    // Six trees walked into, eight gold each: the scattered gold flies to him as it falls.
    {0.5, R"("walk_to":"树1","within":0.5)"},
    {2.0, R"("walk_to":"树2","within":0.5)"},
    {3.0, R"("walk_to":"树3","within":0.5)"},
    {4.0, R"("walk_to":"树4","within":0.5)"},
    {5.8, R"("walk_to":"树5","within":0.5)"},
    {6.8, R"("walk_to":"树6","within":0.5)"},
    // The main city's spot, stood in until paid, then left before the next level drains him.
    {7.8, R"("walk_to":"建筑[_建筑类型=主城] 建筑触发器","within":0.3)"},
    {10.6, R"("walk_to":"新手金币","within":0.5)"},
    // The infantry barracks' spot opens the general selection; a card names the barracks.
    {11.5, R"("walk_to":"建筑[_建筑类型=步兵兵营] 建筑触发器","within":0.3)"},
    {13.0, R"("click":"UI_Game/张飞/选择按钮")"},
    // Out and back in: the named barracks now takes the gold.
    {13.2, R"("joystick":[1,0])"},
    {13.5, R"("walk_to":"建筑[_建筑类型=步兵兵营] 建筑触发器","within":0.3)"},
    // Food from a field and the tutorial pile, paid into the barracks' production.
    {17.0, R"("walk_to":"农田3","within":0.5)"},
    {18.5, R"("walk_to":"新手食物","within":0.5)"},
    {19.8, R"("walk_to":"建筑[_建筑类型=步兵兵营] 造兵触发器","within":0.3)"},
    // Soldiers muster; the hero goes to the battle line and starts the battle.
    {32.0, R"("walk_to":"开战点","within":0.5)"},
    {34.5, R"("touch_down":"UI_Game/开战按钮")"},
    // With the camp beaten, the hero holds the enemy barracks until it is taken.
    {60.0, R"("walk_to":"敌方兵营1","within":0.3)"},
};
constexpr double RUN_SECONDS = 80;
constexpr double BATTLE_PRESSED = 34.5;

std::string script() {
  return scriptOf(PLAY);
}

// [SECTION] Reading the run

struct Sample {
  double time;
  const Json* dump;
};

std::vector<Sample> samples(const SimRun& run) {
  std::vector<Sample> out;
  for (const Json& s : run.state["trace"]) out.push_back({s["time"].get<double>(), &s["dump"]});
  return out;
}

/// The first component's field in a sample, or null when the selector matched nothing.
const Json& field(const Sample& s, const char* selector, const char* name) {
  static const Json none;
  const Json& list = (*s.dump)[selector];
  if (!list.is_array() || list.empty()) return none;
  return list[0]["fields"].contains(name) ? list[0]["fields"][name] : none;
}

/// The first match that is active in the hierarchy, as walk_to would choose it.
const Json* activeMatch(const Sample& s, const char* selector) {
  const Json& list = (*s.dump)[selector];
  if (!list.is_array()) return nullptr;
  for (const Json& c : list) {
    if (c["active"] == true) return &c;
  }
  return nullptr;
}

double groundDistance(const Json& a, const Json& b) {
  double dx = a["position"][0].get<double>() - b["position"][0].get<double>();
  double dz = a["position"][2].get<double>() - b["position"][2].get<double>();
  return std::sqrt(dx * dx + dz * dz);
}

int heroGold(const Sample& s) {
  const Json& g = field(s, HERO, "金币");
  return g.is_number() ? g.get<int>() : -1;
}

/// The text "资源数量" of the first shown panel of a building that has one: its payment bar.
std::optional<std::string> barText(const Sample& s, const char* panels) {
  const Json& list = (*s.dump)[panels];
  if (!list.is_array()) return std::nullopt;
  for (const Json& panel : list) {
    if (panel["active"] != true || !panel.contains("ui")) continue;
    for (const Json& child : panel["ui"]["children"]) {
      if (child["name"] == "资源数量") return child["text"].get<std::string>();
    }
  }
  return std::nullopt;
}

/// A controller's page on the HUD, or -1 when the HUD is not there.
int hudPage(const Sample& s, const char* controller) {
  const Json& list = (*s.dump)[HUD];
  if (!list.is_array() || list.empty() || !list[0].contains("ui")) return -1;
  const Json& pages = list[0]["ui"]["controllers"];
  return pages.contains(controller) ? pages[controller].get<int>() : -1;
}

/// The first sample at or after a time where the predicate holds.
template <class Pred>
std::optional<std::size_t> firstWhere(const std::vector<Sample>& ss, Pred pred,
                                      std::size_t from = 0) {
  for (std::size_t i = from; i < ss.size(); ++i) {
    if (pred(ss[i])) return i;
  }
  return std::nullopt;
}

bool logHas(const SimRun& run, const std::string& text) {
  auto lines = logTexts(run, "info");
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

/// The kinds of component the road needs that this build does not have, so that a tree
/// where the economy has not landed skips the road; a scene that lacks a piece fails it.
std::string missingKinds() {
  fs::path dir = makeTempDir("economy-probe");
  const char* const kinds[] = {"建筑触发器", "造兵触发器", "野外采集资源",
                               "开战点触发", "敌方兵营",   "UI_Game"};
  std::vector<std::string> args{"--frames", "1", "--save-dir", (dir / "save").string()};
  // A filter makes the selector name a kind, so an unknown one is an error, not a path.
  for (const char* kind : kinds) {
    args.push_back("--dump");
    args.push_back(std::string(kind) + "[无此字段=0]");
  }
  SimRun probe = runSim(args);
  fs::remove_all(dir);
  std::string missing;
  for (const char* kind : kinds) {
    const Json& d = probe.state["dump"][std::string(kind) + "[无此字段=0]"];
    std::string error = d.is_object() ? d.value("error", "") : "";
    if (error.rfind("unknown component type", 0) == 0) {
      missing += (missing.empty() ? "" : ", ") + std::string(kind);
    }
  }
  return missing;
}
}  // namespace

TEST(EconomyE2E, FromATreeToACapturedBarracksOnAThumbsInputsAlone) {
  if (std::string missing = missingKinds(); !missing.empty()) {
    GTEST_SKIP() << "this build has no " << missing;
  }
  fs::path dir = makeTempDir("economy");
  writeFile(dir / "road.jsonl", script());
  std::vector<std::string> args{"--scene",       "Game_1",
                                "--seconds",     std::to_string(RUN_SECONDS),
                                "--save-dir",    (dir / "save").string(),
                                "--script",      (dir / "road.jsonl").string(),
                                "--trace-every", std::to_string(SAMPLE),
                                "--dump",        MUSTER_POINTS};
  for (const char* t :
       {HERO, CITY, CITY_SPOT, CITY_PANELS, BARRACKS, BARRACKS_SPOT, SOLDIERS, CAMP, HUD}) {
    args.push_back("--trace");
    args.push_back(t);
  }
  SimRun run = runSim(args);
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  EXPECT_TRUE(logTexts(run, "error").empty()) << Json(logTexts(run, "error")).dump(1);
  const std::vector<Sample> ss = samples(run);
  ASSERT_FALSE(ss.empty());

  // The harvest: the hero's gold rises from nothing and never passes his cap.
  const int cap = run.state["GameGlobal"]["金币最大值"].get<int>();
  auto loaded = firstWhere(ss, [](const Sample& s) { return heroGold(s) > 0; });
  ASSERT_TRUE(loaded) << "no gold was picked up";
  for (const Sample& s : ss) ASSERT_LE(heroGold(s), cap) << "at " << s.time << " s";

  // The main city's spot: ten units a second leave the hero, the bar counts the rest.
  auto paying = firstWhere(ss, [](const Sample& s) {
    return field(s, CITY_SPOT, "金币").is_number() && field(s, CITY_SPOT, "金币").get<int>() > 0;
  });
  ASSERT_TRUE(paying) << "the main city never took gold";
  {
    const std::size_t a = *paying, b = a + samplesIn(1.0);
    ASSERT_LT(b, ss.size());
    int paidInASecond = heroGold(ss[a]) - heroGold(ss[b]);
    EXPECT_NEAR(paidInASecond, 10, 1) << "from " << ss[a].time << " s";
    const Json* spot = activeMatch(ss[b], CITY_SPOT);
    ASSERT_NE(spot, nullptr) << "still paying a second in";
    auto text = barText(ss[b], CITY_PANELS);
    ASSERT_TRUE(text) << "the spot's bar has no amount text";
    int price = (*spot)["fields"]["最大值"].get<int>();
    int paid = (*spot)["fields"]["金币"].get<int>();
    EXPECT_EQ(*text, std::to_string(price - paid)) << "the bar shows what is still to pay";
  }

  // Level 1: logged, tutorial step 1 recorded, and half a second on the barracks is offered.
  auto built = firstWhere(ss, [](const Sample& s) {
    const Json& level = field(s, CITY, "当前等级");
    return level.is_number() && level.get<int>() >= 1;
  });
  ASSERT_TRUE(built) << "the main city never reached level 1";
  EXPECT_TRUE(logHas(run, "主城 当前等级 1"));
  EXPECT_EQ(run.state["GameGlobal"]["新手引导步骤列表"][1], true);
  // Searched from the build on: before its first frame every spot of the scene is shown.
  auto offered = firstWhere(
      ss, [](const Sample& s) { return activeMatch(s, BARRACKS_SPOT) != nullptr; }, *built);
  ASSERT_TRUE(offered) << "the infantry barracks was never offered";
  EXPECT_NEAR(ss[*offered].time - ss[*built].time, 0.5, SAMPLE + 1e-6);

  // Stepping in opened the general selection; the card's choice named the barracks and
  // closed it.
  auto selecting = firstWhere(ss, [](const Sample& s) { return hudPage(s, "c2") == 1; });
  ASSERT_TRUE(selecting) << "the general selection never opened";
  EXPECT_GE(ss[*selecting].time, ss[*offered].time);
  EXPECT_EQ(hudPage(ss.back(), "c2"), 0);
  EXPECT_EQ(field(ss.back(), BARRACKS, "生成士兵名称"), "张飞");

  // Food became soldiers, and before the battle each stands on a muster point.
  auto mustered = firstWhere(ss, [](const Sample& s) {
    const Json& list = (*s.dump)[SOLDIERS];
    return list.is_array() && !list.empty();
  });
  ASSERT_TRUE(mustered) << "no soldier was made";
  auto beforeBattle = firstWhere(
      ss, [](const Sample& s) { return s.time >= BATTLE_PRESSED - 1.0; }, *mustered);
  ASSERT_TRUE(beforeBattle);
  const Json& points = run.state["dump"][MUSTER_POINTS];
  ASSERT_FALSE(points.empty());
  for (const Json& soldier : (*ss[*beforeBattle].dump)[SOLDIERS]) {
    double nearest = 1e9;
    for (const Json& point : points) nearest = std::min(nearest, groundDistance(soldier, point));
    EXPECT_LT(nearest, 1.0) << soldier["path"] << " at " << soldier["position"];
  }

  // At the battle line the button was offered; pressing it hid it and started the battle,
  // which the soldiers and the hero won: no enemy stands, soldiers do, the battle is over.
  auto offeredBattle = firstWhere(ss, [](const Sample& s) { return hudPage(s, "c4") == 1; });
  ASSERT_TRUE(offeredBattle) << "the battle button never appeared";
  EXPECT_LT(ss[*offeredBattle].time, BATTLE_PRESSED);
  auto pressed = firstWhere(
      ss, [](const Sample& s) { return s.time > BATTLE_PRESSED + 1e-6; }, *offeredBattle);
  ASSERT_TRUE(pressed);
  EXPECT_EQ(hudPage(ss[*pressed], "c4"), 0);
  EXPECT_EQ(run.state["GameGlobal"]["战斗中"], false);
  EXPECT_TRUE(run.state["GameGlobal"]["敌人列表"].empty()) << run.state["GameGlobal"].dump(1);
  EXPECT_FALSE((*ss.back().dump)[SOLDIERS].empty()) << "the soldiers won, not just the camp lost";

  // The barracks is taken and the record stored with its general (关羽 = 4).
  EXPECT_EQ(field(ss.back(), CAMP, "已占领"), true);
  ASSERT_TRUE(run.state["store"].contains("PlayerData"));
  Json stored = Json::parse(run.state["store"]["PlayerData"].get<std::string>());
  EXPECT_EQ(stored["上一关击败武将"], 4);
  const Json& waiting = stored["待解锁武将列表"];
  EXPECT_NE(std::find(waiting.begin(), waiting.end(), Json(4)), waiting.end()) << stored.dump();
  fs::remove_all(dir);
}
