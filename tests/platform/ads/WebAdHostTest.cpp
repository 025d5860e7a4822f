// The game's side of the web bridge, fed the page's answers by hand: each reaches the
// callback it belongs to, a failed load nobody waits on reaches the error listener, and
// answers of the wrong shape are logged and skipped while the rest still arrive. A host that
// takes up another's state answers that one's waiting requests under the same numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ads/WebAdHost.h"
#include "platform/log/Log.h"

namespace {
using namespace engine::ads;

TEST(WebAdHost, AnswersReachTheirCallbacksAndBadOnesAreLoggedAndSkipped) {
  engine::Log::clear();
  WebAdHost host;
  EXPECT_TRUE(host.switchedOff()) << "no page, no host script: no adverts";
  std::vector<std::string> heard;
  auto note = [&heard](const std::string& what) {
    return [&heard, what](int code, const std::string& message) {
      heard.push_back(what + " " + std::to_string(code) + " " + message);
    };
  };
  AdHandle video = host.createRewardedVideo("adunit-0000000000000002");
  host.onError(video, note("error"));
  host.onClose(video, [&heard](bool ended, const std::string&) {
    heard.push_back(ended ? "closed watched" : "closed early");
  });
  host.load(video, note("loaded"), note("load failed"));   // request 1
  host.load(video, note("reloaded"), nullptr);             // request 2
  host.show(video, note("showing"), note("show failed"));  // request 3
  double width = 0;
  host.querySystemInfo([&width](double w, double) { width = w; });

  host.deliver(R"([{"type":"answer","request":1,"ok":true,"code":0,"message":"ok"},
                   {"type":"answer","request":"two","ok":false},
                   {"type":"answer","request":2,"ok":false,"code":1004,"message":"none"},
                   {"type":"systemInfo","width":390.5,"height":844},
                   {"type":"answer","request":3,"ok":true,"code":0,"message":"ok"},
                   {"type":"close","ad":1,"ended":true},
                   {"type":"answer","request":3,"ok":false}])");
  host.deliver("not a list");
  EXPECT_EQ(heard, (std::vector<std::string>{"loaded 0 ok", "error 1004 none", "showing 0 ok",
                                             "closed watched"}))
      << "an answer comes once: a second for the same request is dropped";
  EXPECT_EQ(width, 390.5);
  int errors = 0;
  for (const auto& line : engine::Log::lines()) {
    if (line.level == engine::LogLevel::Error) ++errors;
  }
  EXPECT_EQ(errors, 2) << "the answer of the wrong shape and the batch that is not a list";
}

TEST(WebAdHost, AHostTakingUpAnothersStateAnswersItsAdvertsAndWaitingRequests) {
  WebAdHost before;
  before.createBanner("adunit-0000000000000001", 30, {0, 0, 300, 0});
  AdHandle video = before.createRewardedVideo("adunit-0000000000000002");
  before.destroy(1);
  before.load(video, nullptr, nullptr, "ahead");  // request 1, its failure for the listener
  before.show(video, nullptr, nullptr, "show");   // request 2
  const AdHostState state = before.state();
  ASSERT_EQ(state.live.size(), 1u) << "a destroyed advert is not taken up";

  WebAdHost after;
  std::vector<std::string> heard;
  ASSERT_TRUE(after.resume(state));
  ASSERT_NE(after.advert(video), nullptr);
  EXPECT_EQ(after.advert(video)->kind, AdKind::RewardedVideo);
  after.onError(video, [&heard](int code, const std::string&) {
    heard.push_back("error " + std::to_string(code));
  });
  // The load keeps no failure callback, as it had none: its failure goes to the listener.
  for (const AdHostState::Waiting& w : after.state().waiting) {
    if (!w.show) continue;
    after.rebind(w.request, nullptr,
                 [&heard, w](int, const std::string&) { heard.push_back(w.purpose + " failed"); });
  }
  after.deliver(R"([{"type":"answer","request":2,"ok":false,"code":1,"message":"no"},
                    {"type":"answer","request":1,"ok":false,"code":1004,"message":"none"}])");
  EXPECT_EQ(heard, (std::vector<std::string>{"show failed", "error 1004"}));
  EXPECT_EQ(after.createCustom("adunit-0000000000000003", 0, 0, false), 3) << "numbering goes on";
  EXPECT_FALSE(after.resume(state)) << "a host in use keeps its own books";
}
}  // namespace
