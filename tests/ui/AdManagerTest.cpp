// The advert adapter against the simulated host: where banner and custom adverts go for a
// screen size (and before the size arrives), what HideAd reaches, each video outcome told
// once to every subscriber and to nobody after WxHandleClear, the switches that stop it, and
// the adapter in use surviving a scene load.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/AdUnits.h"
#include "platform/ads/SimulatedAdHost.h"
#include "tests/support/TestWorld.h"
#include "ui/AdManager.h"

namespace {
using namespace engine::ads;

constexpr double DT = 1.0 / 60.0;

// Gives each test a world and an installed simulated host. The host is owned by AdHost; the member
// here only points at it, so that tests can decide outcomes and read the call log.
class AdManagerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    use(AdMode::Script);
  }
  void TearDown() override {
    // The installed host is global state, so it is taken out here and not left for the next test.
    AdHost::install(nullptr);
    TestWorld::TearDown();
  }

  // May be called again within a test: the new host replaces the old one and starts with an empty
  // call log. The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
  void use(AdMode mode) {
    auto made = std::make_unique<SimulatedAdHost>(mode);
    host = made.get();
    AdHost::install(std::move(made));
  }

  /// An adapter on a fresh object; with sized, its first frame has run and the screen
  /// size (750 x 1624) has come.
  AdManager& adapter(bool sized = true) {
    // The object belongs to the world, so the returned reference holds only until a test destroys
    // that object. Unsized, the adapter is returned before any frame has been run for it.
    auto* a = world().createObject("广告")->addComponent<AdManager>();
    if (sized) frames(2);
    return *a;
  }

  // Steps host and world together. The host goes first, so whatever it delivers in a pump is there
  // when the world steps in the same frame.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      host->pump(DT);
      world().step(DT);
    }
  }

  /// The calls from the given one on, as "op unit left,top,width,height".
  [[nodiscard]] std::vector<std::string> callsFrom(std::size_t first) const {
    // Turns logged calls into text that a table can compare whole, order included. The unit is
    // left out when empty, the rectangle is given only for create calls and setPosition, and the
    // ad number only when it is not 0. A call with none of these is just its name, such as
    // "systemInfo".
    std::vector<std::string> out;
    const auto& calls = host->calls();
    for (std::size_t i = first; i < calls.size(); ++i) {
      const AdCall& c = calls[i];
      std::string line = c.op;
      if (!c.unit.empty()) line += " " + c.unit;
      if (c.op.rfind("create", 0) == 0 || c.op == "setPosition") {
        line += " " + std::to_string(c.style.left) + "," + std::to_string(c.style.top) + "," +
                std::to_string(c.style.width) + "," + std::to_string(c.style.height);
      }
      out.push_back(line + (c.ad ? " #" + std::to_string(c.ad) : ""));
    }
    return out;
  }

  SimulatedAdHost* host = nullptr;
};

// Copied into std::string so that the tables below can join them to text with +.
const std::string BANNER(AdUnits::BANNER);
const std::string PAIR(AdUnits::CUSTOM_VERTICAL);
const std::string MATRIX(AdUnits::CUSTOM_MATRIX);

// One action on a new adapter and the exact host calls it must cause. The action is a plain
// function pointer, so the lambdas in the table cannot capture anything and work only on the
// adapter they are given.
struct PlacementRow {
  const char* name;
  bool sized;
  void (*act)(AdManager&);
  std::vector<std::string> calls;  ///< ad numbers count from 1 in each row's fresh host
};

TEST_F(AdManagerTest, AdvertsArePlacedFromTheScreenSize) {
  // The numbers follow from a 750 x 1624 screen. A banner is 750 - 60 = 690 wide and its left edge
  // is (750 - 690) / 2 = 30; with a reported height of 197 its top is 1624 - 197 - 10 = 1417.
  // Custom adverts sit at 1624 / 2 - 200 = 612, the right one of the pair at 750 - 70 = 680.
  // Before the size arrives the same sums start from 0, hence -60, -200 and -70.
  const PlacementRow rows[] = {
      {"a banner is centred 10 above the bottom once its size is reported",
       true,
       [](AdManager& a) { a.CreateBannerAd(); },
       {"createBanner " + BANNER + " 0,0,690,0 #1", "setPosition 30,1417,690,0 #1", "show #1"}},
      {"a banner made before the size came is 60 less than nothing wide",
       false,
       [](AdManager& a) { a.CreateBannerAd(); },
       {"createBanner " + BANNER + " 0,0,-60,0 #1", "setPosition -150,-96,-60,0 #1", "show #1"}},
      {"the vertical pair: one unit at both edges, half the height less 200",
       true,
       [](AdManager& a) { a.CreateCustomAd(CustomAdType::垂直); },
       {"createCustom " + PAIR + " 0,612,0,0 #1", "show #1",
        "createCustom " + PAIR + " 680,612,0,0 #2", "show #2"}},
      {"the pair before the size came",
       false,
       [](AdManager& a) { a.CreateCustomAd(CustomAdType::垂直); },
       {"createCustom " + PAIR + " 0,-200,0,0 #1", "show #1",
        "createCustom " + PAIR + " -70,-200,0,0 #2", "show #2"}},
      {"the matrix",
       true,
       [](AdManager& a) { a.CreateCustomAd(CustomAdType::矩阵); },
       {"createCustom " + MATRIX + " 0,612,0,0 #1", "show #1"}},
      {"a layout the adapter does not know makes nothing",
       true,
       [](AdManager& a) { a.CreateCustomAd(static_cast<CustomAdType>(7)); },
       {}},
      {"HideAd with only the matrix reaches the matrix alone",
       true,
       [](AdManager& a) {
         a.CreateCustomAd(CustomAdType::矩阵);
         // HideAd both hides and destroys; the list would also show a call made for a banner or a
         // pair, and there must be none.
         a.HideAd();
       },
       {"createCustom " + MATRIX + " 0,612,0,0 #1", "show #1", "hide #1", "destroy #1"}},
      {"a second banner destroys the first before it is made",
       true,
       [](AdManager& a) {
         a.CreateBannerAd();
         // No frame runs between the two requests, so the first banner is destroyed before its
         // size is reported. That is why #1 has neither a setPosition nor a show.
         a.CreateBannerAd();
       },
       {"createBanner " + BANNER + " 0,0,690,0 #1", "destroy #1",
        "createBanner " + BANNER + " 0,0,690,0 #2", "setPosition 30,1417,690,0 #2", "show #2"}},
      {"a second matrix takes the first off the screen",
       true,
       [](AdManager& a) {
         a.CreateCustomAd(CustomAdType::矩阵);
         // Unlike a banner, a matrix is shown without waiting for a frame, so #1 has its show here
         // and needs a hide before it is destroyed.
         a.CreateCustomAd(CustomAdType::矩阵);
       },
       {"createCustom " + MATRIX + " 0,612,0,0 #1", "show #1", "hide #1", "destroy #1",
        "createCustom " + MATRIX + " 0,612,0,0 #2", "show #2"}},
  };
  for (const PlacementRow& row : rows) {
    SCOPED_TRACE(row.name);
    use(AdMode::Script);
    AdManager& a = adapter(row.sized);
    // A sized adapter has already made its start-up calls, which are skipped. An unsized one has
    // run no frame yet, so its log is read from the start and the system information request is
    // filtered out below.
    std::size_t first = row.sized ? host->calls().size() : 0;
    row.act(a);
    frames(3);
    std::vector<std::string> got = callsFrom(first);
    if (!row.sized) std::erase(got, std::string("systemInfo"));
    EXPECT_EQ(got, row.calls);
    // The first adapter stays the one in use while it lives, so it has to go before the next row
    // makes its own.
    world().destroy(&a.gameObject());
    frames(1);
  }
}

// What one way of ending a video must cause: the messages to subscribers, compared whole so that
// an extra or repeated one fails, and a line in the log.
struct OutcomeRow {
  const char* name;
  AdOutcome outcome;
  std::vector<std::string> told;  ///< per subscriber, in subscription order
  const char* logged;
};

TEST_F(AdManagerTest, EachOutcomeIsToldOnceToEverySubscriberAndACloseReloads) {
  const OutcomeRow rows[] = {
      {"watched to the end",
       AdOutcome::Finish,
       {"1 closed", "2 closed"},
       "WxRewardedVideoAdOnCloseCallBack : Success. Start send reward"},
      {"closed early",
       AdOutcome::CloseEarly,
       {"1 early 完整观看广告才能获取奖励哦", "2 early 完整观看广告才能获取奖励哦"},
       "WxRewardedVideoAdOnCloseCallBack  : ERROR closed before its end"},
      {"no video to be had",
       AdOutcome::Fail,
       {"1 failed 广告加载失败", "2 failed 广告加载失败"},
       "WxLoadFaildCallBack  : no advert to show"},
      {"shows that fail twice tell nobody",
       AdOutcome::ShowFail,
       {},
       "WxShowFaildCallBack  : 1 : show failed"},
  };
  for (const OutcomeRow& row : rows) {
    SCOPED_TRACE(row.name);
    use(AdMode::Script);
    // Otherwise a line logged by an earlier row could satisfy this row's check.
    engine::Log::clear();
    AdManager& a = adapter();
    a.RewardedVideoAdInit();
    std::vector<std::string> told;
    // Declared after told, and so destroyed before it: the handlers hold a reference to told and
    // must be disconnected while it still exists.
    std::vector<engine::ScopedConnection> held;
    for (const char* who : {"1", "2"}) {
      std::string w = who;
      held.push_back(
          a.rewardedVideoAdOnCloseHandle.connect([&told, w] { told.push_back(w + " closed"); }));
      held.push_back(a.rewardedVideoAdCloseEarlyHandle.connect(
          [&told, w](const std::string& m) { told.push_back(w + " early " + m); }));
      held.push_back(a.rewardedVideoAdLoadErroHandle.connect(
          [&told, w](const std::string& m) { told.push_back(w + " failed " + m); }));
    }
    // The second request shows that the adapter is ready again and still uses ad #1. Handlers
    // registered anew for each request would show up here as doubled messages.
    for (int request = 0; request < 2; ++request) {
      told.clear();
      // Taken after RewardedVideoAdInit, so the calls made by the set-up are not counted.
      std::size_t first = host->calls().size();
      a.CreateRewardedVideo();
      frames(3);
      // The request has had three frames to reach its show; three more let the outcome arrive and
      // the reload or retry follow.
      host->decide(row.outcome);
      frames(3);
      EXPECT_EQ(told, row.told) << "request " << request;
      std::vector<std::string> calls = callsFrom(first);
      // load, show, then one more load: the reload after a close, or a failed show's retry,
      // which a show_fail shows again.
      std::vector<std::string> want = {"load #1", "show #1", "load #1"};
      if (row.outcome == AdOutcome::ShowFail) want.push_back("show #1");
      EXPECT_EQ(calls, want) << "request " << request;
    }
    // The table does not give a level, so the line may be logged as information or as an error.
    EXPECT_TRUE(logged(row.logged, engine::LogLevel::Info) ||
                logged(row.logged, engine::LogLevel::Error))
        << row.logged;
    world().destroy(&a.gameObject());
    frames(1);
  }
}

TEST_F(AdManagerTest, AfterWxHandleClearACloseTellsNobody) {
  AdManager& a = adapter();
  a.RewardedVideoAdInit();
  int told = 0;
  auto c1 = a.rewardedVideoAdOnCloseHandle.connect([&] { ++told; });
  auto c2 = a.rewardedVideoAdCloseEarlyHandle.connect([&](const std::string&) { ++told; });
  auto c3 = a.rewardedVideoAdLoadErroHandle.connect([&](const std::string&) { ++told; });
  a.WxHandleClear();
  EXPECT_FALSE(c1.connected());
  a.CreateRewardedVideo();
  host->decide(AdOutcome::Finish);
  frames(4);
  // Without this check the zero below would prove nothing, since a video that never closed would
  // also tell nobody.
  EXPECT_TRUE(logged("Start send reward")) << "the video did close";
  EXPECT_EQ(told, 0);
}

TEST_F(AdManagerTest, SwitchedOffOrAnotherPlatformCreatesNothing) {
  struct Row {
    const char* name;
    AdMode mode;
    bool available;
    Platform platform;
  };
  // Each row turns off one of the three conditions and leaves the other two permitting adverts, so
  // each is shown to be enough by itself.
  const Row rows[] = {
      {"adverts switched off in the scene", AdMode::Script, false, Platform::WX},
      {"another platform", AdMode::Script, true, Platform::Null},
      {"a host with adverts switched off", AdMode::Off, true, Platform::WX},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    use(row.mode);
    AdManager& a = adapter();
    // Combined with the adapter's own value, so a row can switch adverts off but never back on
    // after start-up has switched them off.
    a.adAvailable = a.adAvailable && row.available;
    a.platform = row.platform;
    std::size_t first = host->calls().size();
    int told = 0;
    auto c = a.rewardedVideoAdLoadErroHandle.connect([&](const std::string&) { ++told; });
    a.CreateBannerAd();
    a.CreateCustomAd(CustomAdType::垂直);
    a.CreateRewardedVideo();
    frames(3);
    // Refused requests are silent: no host call is made, and the load-failure signal is not raised
    // either.
    EXPECT_EQ(callsFrom(first), std::vector<std::string>{});
    EXPECT_EQ(told, 0);
    world().destroy(&a.gameObject());
    frames(1);
  }
}

TEST_F(AdManagerTest, TheFirstAdapterIsTheOneInUseAndSurvivesASceneLoad) {
  // The scene brings an adapter of its own, so loading it makes two compete for AdManager::Ptr.
  writeAsset("Scenes/Next.json",
             R"({"objects":[{"name":"广告2","components":[{"type":"AdManager"}]}]})");
  AdManager& first = adapter();
  EXPECT_EQ(first.screenWidth, 750);
  EXPECT_EQ(first.screenHeight, 1624);
  ASSERT_EQ(AdManager::Ptr.get(), &first);
  world().loadScene("Next");
  frames(3);
  EXPECT_EQ(AdManager::Ptr.get(), &first) << "kept, and not replaced by the next scene's";
  auto all = world().findObjectsOfType<AdManager>();
  EXPECT_EQ(all.size(), 1u) << "the scene's own adapter gives way to the one in use";
  // The same host serves both scenes, so its log covers both adapters and a request from the
  // second would make this 2.
  EXPECT_EQ(std::count_if(host->calls().begin(), host->calls().end(),
                          [](const AdCall& c) { return c.op == "systemInfo"; }),
            1)
      << "the second adapter asks no system information";
}

TEST_F(AdManagerTest, TheDesktopStandInDrawsItsBoxesWhereTheAdapterPlacedThem) {
  use(AdMode::Finish);
  AdManager& a = adapter();
  a.CreateBannerAd();
  a.CreateCustomAd(CustomAdType::垂直);
  a.CreateCustomAd(CustomAdType::矩阵);
  frames(2);
  std::vector<std::string> boxes;
  for (const AdStyle& b : host->boxesOnScreen()) {
    boxes.push_back(std::to_string(b.left) + "," + std::to_string(b.top) + " " +
                    std::to_string(b.width) + "x" + std::to_string(b.height));
  }
  // Sizes here are the host's: the adapter asks for custom adverts with width and height 0, yet
  // they are drawn at 60x200 and 300x240. The banner's 197 is the height behind its top of 1417.
  EXPECT_EQ(boxes, (std::vector<std::string>{"30,1417 690x197", "0,612 60x200", "680,612 60x200",
                                             "0,612 300x240"}));
  // All three kinds are up at this point, so one call has to remove four boxes.
  a.HideAd();
  EXPECT_TRUE(host->boxesOnScreen().empty());
}

TEST(AdUnits, TheFourUnitsAreDistinctAndOfTheHostsForm) {
  const std::string_view units[] = {AdUnits::BANNER, AdUnits::REWARDED_VIDEO,
                                    AdUnits::CUSTOM_VERTICAL, AdUnits::CUSTOM_MATRIX};
  for (std::size_t i = 0; i < 4; ++i) {
    std::string u(units[i]);
    EXPECT_EQ(u.rfind("adunit-", 0), 0u) << u;
    // Seven characters of prefix and sixteen digits, 23 in all; the search below starts after the
    // prefix and accepts lower-case hex only.
    ASSERT_EQ(u.size(), 7u + 16u) << u;
    EXPECT_EQ(u.find_first_not_of("0123456789abcdef", 7), std::string::npos) << u;
    // Comparing only with earlier units tests each pair once, six comparisons for four units.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(units[i], units[j]);
  }
}
}  // namespace
