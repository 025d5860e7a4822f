// The HUD's rewarded offers against the simulated host: each outcome resumes the game and
// only a watched video grants; the mount's views are stored one by one; recruitment by
// video; countdowns frozen during a video; the cool-down texts and the free offers; the
// carousel's pages and its one timer; and lists cleared before a scene load.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/GameGlobal.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"
#include "tests/ui/RewardFixture.h"
#include "units/士兵.h"

using engine::ads::AdMode;
using engine::ads::AdOutcome;

namespace {

// Each row starts from a fresh HUD, clicks the mount offer and gives the host its answer, then
// steps frames until the game resumes. The time that took, the grant, the message and the carousel
// page are compared with the row.
TEST_F(RewardTest, EveryOutcomeResumesTheGameAndOnlyAWatchedVideoGrants) {
  struct Row {
    const char* name;
    std::optional<AdOutcome> outcome;  ///< none: the host never answers
    bool waits30s;                     ///< resumed only by the 30 s limit
    bool rides;
    const char* says;
    bool carouselHidden;  ///< until its next switch
  };
  const Row rows[] = {
      {"watched to the end", AdOutcome::Finish, false, true, "", false},
      {"closed early", AdOutcome::CloseEarly, false, false, AdManager::AD_CLOSE_EARLY_MSG, false},
      {"failed to load", AdOutcome::Fail, false, false, AdManager::AD_ERROR_MSG, true},
      {"every show fails, the retry's too", AdOutcome::ShowFail, true, false,
       AdManager::AD_ERROR_MSG, true},
      {"a host that never answers", std::nullopt, true, false, AdManager::AD_ERROR_MSG, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fresh();
    make();
    // Page 0 is the hidden carousel, so starting from another page is what gives the row's last
    // check its meaning.
    ASSERT_NE(page("轮播"), 0);
    click("坐骑商务");
    EXPECT_TRUE(paused());
    EXPECT_TRUE(GameGlobal::_AudioSource->mute) << "muted while the video is asked for";
    if (row.outcome) host->decide(*row.outcome);
    double waited = 0;
    // The 40 s cap lies beyond the give-up limit, so a game that never resumes fails the checks
    // below instead of looping forever.
    while (paused() && waited < 40) {
      frames(1);
      waited += DT;
    }
    // Both sides are booleans: having waited as long as the limit must coincide with the rows that
    // expect it. One frame of slack absorbs the stepping, since the time is summed in steps of DT.
    EXPECT_EQ(waited >= UI_Game::广告等待上限 - DT, row.waits30s) << waited;
    EXPECT_LT(waited, UI_Game::广告等待上限 + 2 * DT);
    EXPECT_FALSE(GameGlobal::_AudioSource->mute);
    EXPECT_EQ(unit(hero).ridingState, row.rides);
    // The count starts at three videos still to watch, so a grant leaves 2 and every other outcome
    // leaves 3.
    EXPECT_EQ(GameGlobal::当前角色.坐骑视频观看次数, row.rides ? 2 : 3);
    EXPECT_EQ(message(), row.says);
    EXPECT_EQ(page("轮播") == 0, row.carouselHidden);
  }
}

TEST_F(RewardTest, AVideoLongerThanTheGiveUpClockStillPausesTheGameUntilItsEndAndGrants) {
  // The give-up clock covers a load or a show that never answers; once the video is on
  // screen it lasts as long as the player watches.
  make(AdMode::Finish);
  // With the limit at 30 s, the first check comes at 32 s, inside the 35 s video, and the second
  // at 36 s, just after its end.
  host->setVideoSeconds(35);
  click("坐骑商务");
  seconds(UI_Game::广告等待上限 + 2);
  EXPECT_TRUE(paused()) << "resumed under a video still playing";
  EXPECT_TRUE(host->videoOnScreen());
  EXPECT_NE(message(), AdManager::AD_ERROR_MSG);
  seconds(4);
  EXPECT_FALSE(paused());
  EXPECT_TRUE(unit(hero).ridingState);
  EXPECT_EQ(GameGlobal::当前角色.坐骑视频观看次数, 2);
  EXPECT_NE(message(), AdManager::AD_ERROR_MSG);
  EXPECT_FALSE(logged("广告无应答"));
}

TEST_F(RewardTest, ASecondTapWhileARequestWaitsKeepsItsGiveUpClock) {
  make();  // the host answers no show
  click("坐骑商务");
  seconds(20);
  click("坐骑商务");
  // This ends 31 s after the first tap but only 11 s after the second. Had the second tap
  // restarted the clock, the game would still be paused here.
  seconds(UI_Game::广告等待上限 - 20 + 1);
  EXPECT_FALSE(paused()) << "the clock started at the first tap";
  EXPECT_EQ(message(), AdManager::AD_ERROR_MSG);
}

TEST_F(RewardTest, ThreeWatchedMountVideosMakeItPermanentAndEachViewIsStored) {
  make();
  struct View {
    int left;
    bool permanent;
  };
  const View views[] = {{2, false}, {1, false}, {0, true}};
  for (const View& v : views) {
    SCOPED_TRACE(v.left);
    click("坐骑商务");
    host->decide(AdOutcome::Finish);
    // The host's decision does not end the video on the spot; time has to pass before the grant
    // can be checked.
    seconds(6);
    ASSERT_TRUE(unit(hero).ridingState);
    EXPECT_TRUE(shown("提速商务"));
    EXPECT_FALSE(shown("坐骑商务"));
    auto record = stored();
    // Stops the test here when nothing was stored, because the next lines dereference the record.
    ASSERT_TRUE(record);
    EXPECT_EQ(record->坐骑视频观看次数, v.left) << "a restart keeps every counted view";
    EXPECT_EQ(record->拥有永久坐骑, v.permanent);
    // Needed for the next pass too: riding hides the mount offer, and the loop clicks it again for
    // the following video.
    unit(hero).上下马(false);
    EXPECT_TRUE(shown("坐骑商务")) << "getting off brings the mount offer back";
    // The counter is shown only while videos remain. After the third it is gone, so its text is
    // compared on the first two passes alone.
    EXPECT_EQ(shown("坐骑商务/次数文本"), !v.permanent);
    if (!v.permanent) {
      EXPECT_EQ(text("坐骑商务/次数文本"), std::to_string(v.left));
    }
  }
  EXPECT_FALSE(shown("坐骑商务/n123"));
  // The owner's dismount started the cool-down: no fourth video, a word instead.
  int shows = calls("show");
  click("坐骑商务");
  EXPECT_EQ(message(), "战马冷却中");
  EXPECT_EQ(calls("show"), shows);
  EXPECT_FALSE(paused());
}

TEST_F(RewardTest, AnOwnerOfThePermanentMountRidesOnHisFirstClickOfAScene) {
  // Set before the HUD is made, so that it starts with an owner's record and no cool-down from an
  // earlier ride.
  GameGlobal::当前角色.拥有永久坐骑 = true;
  GameGlobal::当前角色.坐骑视频观看次数 = 0;
  make();
  EXPECT_TRUE(shown("坐骑商务/可用标识")) << "the offer says the horse is ready";
  click("坐骑商务");
  EXPECT_FALSE(paused()) << "no video for a horse he owns";
  EXPECT_EQ(calls("show"), 0);
  EXPECT_TRUE(unit(hero).ridingState);
  EXPECT_NE(message(), "战马冷却中");
}

TEST_F(RewardTest, ARecruitmentVideoUnlocksTheGeneralInTheRecordAndOnItsCard) {
  struct Row {
    const char* name;
    const char* button;  ///< on the main view
    武将 general;
  };
  const Row rows[] = {
      {"the pop-up of the general beaten last", "立即招募", 武将::关羽},
      {"a waiting general's own card", "赵云/视频按钮", 武将::赵云},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fresh();
    GameGlobal::当前角色.上一关击败武将 = 武将::关羽;
    // Both generals wait in both rows, so only the button clicked decides which one is unlocked.
    // The record is filled between fresh() and make() for the HUD to start from it.
    GameGlobal::当前角色.待解锁武将列表 = {武将::关羽, 武将::赵云};
    make();
    hud->显示选武将界面();
    click(row.button);
    host->decide(AdOutcome::Finish);
    seconds(6);
    auto record = stored();
    ASSERT_TRUE(record);
    const auto& unlocked = record->已解锁武将列表;
    EXPECT_NE(std::find(unlocked.begin(), unlocked.end(), row.general), unlocked.end());
    // The enum's name serves as the card's node name and as the end of the logged line.
    const char* name = engine::enumName(row.general);
    auto* card = node(name)->asCom();
    EXPECT_EQ(card->getController("c1")->selectedIndex(), 0) << "shown unlocked";
    EXPECT_TRUE(logged(std::string("当前武将:::::") + name));
  }
}

TEST_F(RewardTest, CountdownsAndTheCarouselStandStillDuringAVideo) {
  make();
  seconds(25);
  const float airdrop = hud->空投CD时间, catapult = hud->投石车CD时间;
  const int index = hud->carouselIndex();
  const std::string reads = text("空投商务/空投时间文本");
  click("坐骑商务");
  seconds(20);  // the carousel's 30 s mark would have passed
  // Exact float equality is intended: not even one frame may be taken off a countdown during the
  // video.
  EXPECT_EQ(hud->空投CD时间, airdrop);
  EXPECT_EQ(hud->投石车CD时间, catapult);
  EXPECT_EQ(hud->carouselIndex(), index);
  EXPECT_EQ(text("空投商务/空投时间文本"), reads);
  host->decide(AdOutcome::Finish);
  // At 25 s the carousel had 5 s left before its 30 s switch. These 11 s hold the rest of the
  // video and those 5 s.
  seconds(11);
  EXPECT_NE(hud->carouselIndex(), index) << "it goes on once the video is over";
  EXPECT_LT(hud->空投CD时间, airdrop);
}

TEST_F(RewardTest, CooldownTextsCountDownAndTheOfferIsThenFree) {
  // The catapult's countdown in the world, as the first scene places it.
  engine::GameObject* time = world().createObject("time");
  // Kept inactive until its package and component are named, so that the panel is not activated
  // without them.
  time->setActive(false);
  auto* panel = time->addComponent<engine::ui::UIPanel>();
  panel->package = "Main";
  panel->componentName = "投石车倒计时";
  time->setActive(true);
  make();
  auto worldText = [&] { return panel->ui()->getChild("倒计时文本")->text(); };
  EXPECT_EQ(worldText(), text("投石车商务/投石车时间文本"));
  struct Row {
    float left;
    const char* reads;
  };
  // Seconds are cut off, not rounded: 299.5 reads 4:59 and 0.4 reads 0:00.
  const Row rows[] = {{300, "5:00"}, {299.5f, "4:59"}, {59, "0:59"}, {0.4f, "0:00"}};
  for (const Row& row : rows) {
    hud->空投CD时间 = row.left;
    // A frame of zero length refreshes the text without using up time; otherwise 300 would already
    // read 4:59.
    frames(1, 0.0);
    EXPECT_EQ(text("空投商务/空投时间文本"), row.reads) << row.left;
  }
  EXPECT_FALSE(shown("空投商务/可用标识"));
  hud->空投CD时间 = 0.01f;
  hud->投石车CD时间 = 0.01f;
  frames(1);
  EXPECT_TRUE(shown("空投商务/可用标识"));
  EXPECT_FALSE(shown("空投商务/空投时间文本"));
  // On running out, the clock is refilled for the next cool-down rather than left at zero, so
  // readiness is told by the flag, not by the time left.
  EXPECT_EQ(hud->空投CD时间, UI_Game::CD_SECONDS);
  EXPECT_FALSE(hud->空投进入CD);
  EXPECT_TRUE(shown("投石车商务/可用标识"));
  EXPECT_EQ(worldText(), "就绪");
  // Ready offers work with no video and start cooling down again.
  int shows = calls("show");
  click("投石车商务");
  EXPECT_TRUE(GameGlobal::投石车已启动);
  EXPECT_TRUE(hud->投石车进入CD);
  EXPECT_FALSE(shown("投石车商务/可用标识"));
  click("空投商务");
  EXPECT_TRUE(hud->空投进入CD);
  EXPECT_FALSE(shown("空投商务/可用标识"));
  EXPECT_EQ(calls("show"), shows);
  EXPECT_FALSE(paused());
  // Cooling down, the same offers ask for a video.
  click("空投商务");
  EXPECT_TRUE(paused());
  EXPECT_EQ(hud->pendingReward(), RewardedType::空投);
}

TEST_F(RewardTest, ASpeedRequestWhileBoostedSaysSoAndAsksForNoVideo) {
  make();
  unit(hero).提速();
  int shows = calls("show");
  hud->mainView()->getController("轮播")->setSelectedIndex(4);
  click("视频提速");
  EXPECT_EQ(message(), "正在加速");
  EXPECT_EQ(calls("show"), shows);
  EXPECT_FALSE(paused());
}

TEST_F(RewardTest, TheCarouselWalksItsPagesAndRestartsAsOneTimer) {
  struct Row {
    const char* name;
    bool riding, boosted;
    std::vector<int> pages;
  };
  // The carousel steps through three slots, starting here on page 2. Riding replaces page 1 with
  // the speed offer on page 4; riding while boosted skips that slot, leaving 3 and 2 to alternate.
  const Row rows[] = {
      {"walking", false, false, {3, 1, 2, 3, 1, 2}},
      {"riding", true, false, {3, 4, 2, 3, 4, 2}},
      {"riding boosted", true, true, {3, 2, 3, 2, 3, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    fresh();
    make();
    ASSERT_EQ(page("轮播"), 2) << "the first switch comes at once";
    unit(hero).ridingState = row.riding;
    unit(hero).upSpeedState = row.boosted;
    std::vector<int> pages;
    for (std::size_t i = 0; i < row.pages.size(); ++i) {
      // Switches directly instead of waiting 30 s for the timer.
      hud->轮播切换();
      pages.push_back(page("轮播"));
    }
    EXPECT_EQ(pages, row.pages);
  }
  // With adverts off the armour video is granted at once; two quick restarts leave one
  // timer: one switch at once, one 30 s later.
  fresh();
  make(AdMode::Off);
  ASSERT_EQ(hud->carouselIndex(), 1);
  hud->mainView()->getController("轮播")->setSelectedIndex(3);
  click("视频武装");
  // No frame runs between the two clicks, so the second restart comes before the first has
  // switched. Two live timers would make four switches by 30 s, ending on index 2 instead of 0.
  hud->mainView()->getController("轮播")->setSelectedIndex(3);
  click("视频武装");
  seconds(30.5);
  EXPECT_TRUE(unit(hero).armsState);
  EXPECT_EQ(hud->carouselIndex(), 0) << "walking: 1, then 2 at once, then 0 at 30 s";
}

TEST_F(RewardTest, ClearedListsBeforeASceneLoadTellNobodyAndTheNextHudSubscribesOnce) {
  writeAsset("Scenes/Next.json", R"({"objects":[{"name":"HUD","components":[
    {"type":"UIPanel","package":"Main","component":"UI_Game","mode":"Screen"},{"type":"UI_Game"}]}]})");
  make();
  click("坐骑商务");
  // Cleared after the request but before the answer, so the video ends with a reward pending and
  // no listener.
  ads->WxHandleClear();
  host->decide(AdOutcome::Finish);
  seconds(6);
  EXPECT_FALSE(unit(hero).ridingState) << "the cleared HUD was told nothing";
  EXPECT_EQ(GameGlobal::当前角色.坐骑视频观看次数, 3);
  world().loadScene("Next");
  frames(3);
  ASSERT_EQ(AdManager::Ptr.get(), ads) << "the adapter survived the load";
  // The adapter and its lists outlive the scene, so a count of 1 shows both that the new HUD
  // subscribed and that nothing of the old one remained.
  EXPECT_EQ(ads->rewardedVideoAdOnCloseHandle.count(), 1u);
  EXPECT_EQ(ads->rewardedVideoAdLoadErroHandle.count(), 1u);
  EXPECT_EQ(ads->rewardedVideoAdCloseEarlyHandle.count(), 1u);
}

}  // namespace
