// The game's side of the web bridge, fed the page's answers by hand: each reaches the
// callback it belongs to, a failed load nobody waits on reaches the error listener, and
// answers of the wrong shape are logged and skipped while the rest still arrive.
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
}  // namespace
