// The advert adapter behind the web bridge, fed the page's answers as the bridge reads them:
// sizes no screen has and numbers no int holds are refused with one error each and change
// nothing, good answers that follow still place the banner and play the video, and a host
// that answers with something other than a list every frame adds one error line, counted.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/ads/HostAnswer.h"
#include "platform/ads/SimulatedAdHost.h"
#include "platform/ads/WebAdHost.h"
#include "tests/support/TestWorld.h"
#include "ui/AdManager.h"

namespace {
using namespace engine::ads;

constexpr double DT = 1.0 / 60.0;

class AdManagerHostAnswers : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    auto made = std::make_unique<WebAdHost>(true);
    // The plain pointer is taken before the host is moved away. From then on AdHost owns it, so
    // the pointer is good until another host is installed.
    host = made.get();
    AdHost::install(std::move(made));
    adapter = world().createObject("广告")->addComponent<AdManager>();
    // One frame lets the adapter's set-up run, with the page's host already in place for it to
    // find.
    step(1);
  }
  void TearDown() override {
    AdHost::install(nullptr);
    TestWorld::TearDown();
  }
  void step(int frames) {
    for (int i = 0; i < frames; ++i) world().step(DT);
  }
  /// The last call of this operation, as "op left,top".
  [[nodiscard]] std::string last(const std::string& op) const {
    // Searched from the newest call backwards; an empty text means that no such call was made.
    for (auto it = host->calls().rbegin(); it != host->calls().rend(); ++it) {
      if (it->op == op)
        return op + " " + std::to_string(it->style.left) + "," + std::to_string(it->style.top);
    }
    return "";
  }

  WebAdHost* host = nullptr;
  AdManager* adapter = nullptr;
};

TEST_F(AdManagerHostAnswers, SizesAndNumbersOutOfRangeAreRefusedAndTheGoodAnswersStillServe) {
  ASSERT_TRUE(adapter->adAvailable) << "a page's host is there";
  struct Bad {
    const char* answer;
    const char* error;
  };
  // Each row breaks one rule. -2147483649 is one below the least int, 18446744073709551615 is the
  // greatest unsigned 64-bit number, 1.5 is in range but not whole, and "390" is a text although
  // it reads as a number.
  const Bad bad[] = {
      {R"({"type":"systemInfo","width":-2147483648,"height":844})",
       R"(a "systemInfo" answer whose "width" is not a size from 0 to 100000)"},
      {R"({"type":"systemInfo","width":390,"height":1e300})",
       R"(a "systemInfo" answer whose "height" is not a size)"},
      {R"({"type":"systemInfo","width":"390","height":844})",
       R"(a "systemInfo" answer whose "width" is not a size)"},
      {R"({"type":"answer","request":1e300,"ok":true})",
       R"(a "answer" answer whose "request" is not a whole number in an int's range)"},
      {R"({"type":"answer","request":1.5,"ok":true})", R"("request" is not a whole number)"},
      {R"({"type":"answer","request":1,"ok":"yes"})", R"("ok" is not true or false)"},
      {R"({"type":"close","ad":-2147483649,"ended":true})", R"("ad" is not a whole number)"},
      {R"({"type":"load","ad":1,"reward":18446744073709551615})", R"("reward" is not a whole)"},
      {R"({"type":"error","ad":1,"code":1,"message":{"deep":[1]}})", R"("message" is not a text)"},
      {R"([1,2])", "an answer that is not an object"},
      {R"({"ad":1})", "an answer without a type"},
  };
  // The video is set up before the bad answers arrive, so there is a state they could upset; its
  // availability is checked after the loop.
  adapter->RewardedVideoAdInit();
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.answer);
    engine::Log::clear();
    // Each answer travels alone in a list of one, after the log is cleared, so the single error
    // belongs to this row. The row [1,2] thus arrives as [[1,2]]: a proper batch whose one entry
    // is no object.
    host->deliver(std::string("[") + b.answer + "]");
    EXPECT_EQ(errorCount(), 1);
    EXPECT_EQ(timesLogged(b.error), 1);
  }
  EXPECT_EQ(adapter->screenWidth, 0) << "no refused size was taken";
  EXPECT_EQ(adapter->screenHeight, 0);
  EXPECT_TRUE(adapter->isRewardedVideoAdAvailable);

  // The good answers that follow: a screen, a banner's size, a video's load, show and close.
  engine::Log::clear();
  host->deliver(R"([{"type":"systemInfo","width":390.9,"height":844}])");
  EXPECT_EQ(adapter->screenWidth, 390) << "truncated toward zero";
  EXPECT_EQ(adapter->screenHeight, 844);
  adapter->CreateBannerAd();
  AdHandle banner = adapter->bannerAd;
  host->deliver(R"([{"type":"resize","ad":)" + std::to_string(banner) +
                R"(,"width":1e300,"height":86}])");
  EXPECT_EQ(last("setPosition"), "") << "a refused size places nothing";
  host->deliver(R"([{"type":"resize","ad":)" + std::to_string(banner) +
                R"(,"width":300.5,"height":86}])");
  // The banner is centred on the 390 wide screen: with a width of 300, (390 - 300) / 2 = 45. Its
  // top leaves 10 free below it, since 844 - 86 - 10 = 748.
  EXPECT_EQ(last("setPosition"), "setPosition 45,748");

  int closed = 0;
  auto held = adapter->rewardedVideoAdOnCloseHandle.connect([&closed] { ++closed; });
  adapter->CreateRewardedVideo();
  // Requests so far: the banner's show (1); this video's load (2).
  host->deliver(R"([{"type":"answer","request":2,"ok":true,"code":0,"message":"ok"}])");
  // Request 3 is the video's show, which follows the answer to its load, so these two answers
  // cannot change places.
  host->deliver(R"([{"type":"answer","request":3,"ok":true,"code":0,"message":"ok"}])");
  host->deliver(R"([{"type":"close","ad":)" + std::to_string(adapter->rewardedVideoAd) +
                R"(,"ended":true,"message":""}])");
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(errorCount(), 1) << "only the refused resize";
}

TEST_F(AdManagerHostAnswers, AHostAnsweringGarbageEveryFrameAddsOneCountedLine) {
  engine::Log::clear();
  for (int frame = 0; frame < 300; ++frame) {
    // The two kinds of garbage take turns, 150 of each, with an ordinary line after each one. They
    // must still fold into a single error line with 300 repeats.
    host->deliver(frame % 2 ? "<html>" : "{\"not\":\"a list\"}");
    engine::Log::info("a frame's own line");
  }
  EXPECT_EQ(errorCount(), 300) << "each one heard";
  int lines = 0;
  for (const auto& line : engine::Log::lines()) {
    if (line.level != engine::LogLevel::Error) continue;
    ++lines;
    EXPECT_EQ(line.repeats, 300);
  }
  EXPECT_EQ(lines, 1) << "but one line for all";
  // A batch past the limit is refused without being parsed.
  engine::Log::clear();
  // The brackets bring the batch to two bytes over the limit. As JSON it is a valid empty list, so
  // its size is the one reason to refuse it.
  host->deliver("[" + std::string(WebAdHost::MAX_BATCH_BYTES, ' ') + "]");
  EXPECT_EQ(timesLogged("its answers of more than"), 1);
}

TEST_F(AdManagerHostAnswers, AHostsLongMessageIsCutAtACharactersBoundary) {
  adapter->RewardedVideoAdInit();
  engine::Log::clear();
  std::string longText;
  // 广 takes three bytes in UTF-8, so the message is 900 bytes long.
  for (int i = 0; i < 300; ++i) longText += "广";
  host->deliver(R"([{"type":"error","ad":)" + std::to_string(adapter->rewardedVideoAd) +
                R"(,"code":1,"message":")" + longText + R"("}])");
  ASSERT_EQ(errorCount(), 1);
  const std::string& line = engine::Log::lines().back().text;
  const std::string prefix = "WxLoadFaildCallBack  : ";
  // rfind with position 0 matches at the very start of the line or not at all.
  ASSERT_EQ(line.rfind(prefix, 0), 0u) << line;
  std::string message = line.substr(prefix.size());
  EXPECT_LE(message.size(), HostAnswer::MAX_TEXT_BYTES);
  // With three bytes to each character, a length that 3 does not divide would mean a cut inside
  // one.
  EXPECT_EQ(message.size() % 3, 0u) << "whole characters only";
}

// Uses the plain fixture without a web host, because each row below installs a simulated one.
class AdManagerScreenUnits : public TestWorld {};

TEST_F(AdManagerScreenUnits, ASimulatedScreenNoScreenHasIsTakenAsNothingOrTheBound) {
  // Not a number and negative sizes become 0, sizes too great become the bound of 100000, and a
  // usable size loses its fraction: 750.9 gives 750.
  struct Row {
    double width, height;
    int wantWidth, wantHeight;
  } rows[] = {{std::numeric_limits<double>::quiet_NaN(), 1e300, 0, 100000},
              {-2147483648.0, 3e9, 0, 100000},
              {750.9, 1624, 750, 1624}};
  for (const Row& r : rows) {
    // The previous row's adapter goes before the host is replaced, and the new adapter is made
    // when this row's host is in place.
    world().reset();
    AdHost::install(std::make_unique<SimulatedAdHost>(AdMode::Script, r.width, r.height));
    auto* a = world().createObject("广告")->addComponent<AdManager>();
    // The adapter is set up in the first step, so an answer to what it asks there can come with
    // the second pump at the earliest.
    for (int i = 0; i < 2; ++i) {
      AdHost::get().pump(DT);
      world().step(DT);
    }
    EXPECT_EQ(a->screenWidth, r.wantWidth);
    EXPECT_EQ(a->screenHeight, r.wantHeight);
  }
  AdHost::install(nullptr);
}

}  // namespace
