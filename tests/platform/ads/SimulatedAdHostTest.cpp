// The simulated advertising host: the outcome of each rewarded video by mode and by scripted
// answer, driven the way the game's adapter drives a host (load, then show; a failed show is
// retried once through a load with no failure callback; each close reloads), and the record
// of the calls it received.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ads/SimulatedAdHost.h"

namespace {
using namespace engine::ads;

// Drives a simulated advertising host through a small client and compares the events that client
// hears, in order, with those expected. Time passes only through pump, which Client::run calls in
// slices of STEP seconds while keeping its own clock. A request loads the video and shows it once
// loaded; the host's answers come back through callbacks during later pumps, so a test pumps
// before it looks. In Script mode the outcome comes from decide, called before or after the
// request it serves.
constexpr double STEP = 0.1;

// The callbacks registered with the host capture this, so a Client must stay where it was built
// for as long as the host is pumped.
struct Client {
  SimulatedAdHost& host;
  AdHandle video = 0;
  std::vector<std::string> events;
  double clock = 0;
  double closedAt = -1;

  explicit Client(SimulatedAdHost& h) : host(h) {
    video = host.createRewardedVideo("adunit-0000000000000001");
    host.onError(video, [this](int code, const std::string&) {
      events.push_back("error " + std::to_string(code));
    });
    host.onClose(video, [this](bool ended, const std::string&) {
      events.push_back(ended ? "closed watched" : "closed early");
      // run moves the clock on after each pump, so a close is stamped with the time at which its
      // pump began.
      closedAt = clock;
      host.load(video, nullptr, nullptr);
    });
  }

  void request() {
    // This load brings a failure callback, so its failure would be recorded as "load failed" and
    // not as an "error" from the listener.
    host.load(
        video,
        [this](int, const std::string&) {
          host.show(
              video, [this](int, const std::string&) { events.push_back("showing"); },
              [this](int, const std::string&) {
                events.push_back("show failed");
                retry();
              });
        },
        [this](int, const std::string&) { events.push_back("load failed"); });
  }

  void retry() {
    // With no failure callback, a failed load goes to the error listener, giving "error 1004". A
    // second failed show is only recorded, so there is one retry and no loop.
    host.load(
        video,
        [this](int, const std::string&) {
          host.show(
              video, [this](int, const std::string&) { events.push_back("showing"); },
              [this](int, const std::string&) { events.push_back("retry failed"); });
        },
        nullptr);
  }

  void run(double seconds) {
    // The 1e-9 absorbs rounding. Ten additions of 0.1 give slightly less than 1.0, so without it
    // run(1.0) would pump an eleventh time.
    for (double end = clock + seconds - 1e-9; clock < end; clock += STEP) host.pump(STEP);
  }
};

// The event list is compared whole, so an event too many fails a row just as a missing one does.
struct OutcomeRow {
  const char* name;
  AdMode mode;
  std::optional<AdOutcome> ahead;     ///< decided before the request
  std::optional<AdOutcome> decideAt;  ///< decided 3 s into the request
  std::vector<std::string> events;
  double closedAt;  ///< seconds after the request; -1: never closes
};

TEST(SimulatedAdHost, EachOutcomeEndsTheRequestAsAHostWould) {
  const OutcomeRow rows[] = {
      {"finish plays the whole video",
       AdMode::Finish,
       {},
       {},
       {"showing", "closed watched"},
       SimulatedAdHost::VIDEO_SECONDS},
      {"close_early closes before the end",
       AdMode::CloseEarly,
       {},
       {},
       {"showing", "closed early"},
       SimulatedAdHost::CLOSE_EARLY_SECONDS},
      {"fail: the show fails and the retry's load reaches the error listener",
       AdMode::Fail,
       {},
       {},
       {"show failed", "error 1004"},
       -1},
      {"silent never answers the show", AdMode::Silent, {}, {}, {}, -1},
      {"script waits for its answer", AdMode::Script, {}, {}, {}, -1},
      {"a scripted finish closes the waiting video",
       AdMode::Script,
       {},
       AdOutcome::Finish,
       {"showing", "closed watched"},
       3.0},
      {"a scripted show_fail fails the retry too",
       AdMode::Script,
       {},
       AdOutcome::ShowFail,
       {"show failed", "retry failed"},
       -1},
      {"an answer given ahead serves the next request",
       AdMode::Script,
       AdOutcome::CloseEarly,
       {},
       {"showing", "closed early"},
       0.0},
  };
  for (const OutcomeRow& row : rows) {
    SCOPED_TRACE(row.name);
    SimulatedAdHost host(row.mode);
    Client client(host);
    if (row.ahead) host.decide(*row.ahead);
    // Sent while the client's clock is at 0, so closedAt compares directly with the row's seconds
    // after the request.
    client.request();
    client.run(3.0);
    if (row.decideAt) host.decide(*row.decideAt);
    // Makes a full minute with the first 3 s, so that a row expecting nothing more has had time to
    // be proved wrong.
    client.run(57.0);
    EXPECT_EQ(client.events, row.events);
    if (row.closedAt < 0) {
      EXPECT_LT(client.closedAt, 0);
    } else {
      // Two steps of slack, since answers arrive on whole pumps: a video told to finish at 3.0 s
      // may close up to 3.2 s.
      EXPECT_NEAR(client.closedAt, row.closedAt, 2 * STEP + 1e-6);
    }
  }
}

TEST(SimulatedAdHost, RequestsInARowAreEachAnsweredOnce) {
  SimulatedAdHost host(AdMode::Script);
  Client client(host);
  // Two answers in store, used in order and one per request. Fail covers the first show and its
  // retry together; otherwise the retry would use up Finish and the second request would be left
  // waiting.
  host.decide(AdOutcome::Fail);
  host.decide(AdOutcome::Finish);
  client.request();
  client.run(1.0);
  client.request();
  client.run(1.0);
  client.request();
  client.run(1.0);
  EXPECT_EQ(client.events,
            (std::vector<std::string>{"show failed", "error 1004", "showing", "closed watched"}))
      << "the third request waits: nothing was decided for it";
  // The reload made when the second video closed took no answer and is not what waits; the third
  // show is.
  EXPECT_TRUE(host.requestWaiting());

  SimulatedAdHost silent(AdMode::Silent);
  Client asksTwice(silent);
  asksTwice.request();
  asksTwice.run(1.0);
  // Asked again while the first show is still unanswered; neither may bring an event.
  asksTwice.request();
  asksTwice.run(30.0);
  EXPECT_EQ(asksTwice.events, std::vector<std::string>{}) << "a silent host answers no show";
}

TEST(SimulatedAdHost, AClickClosesTheVideoOnScreenEarly) {
  SimulatedAdHost host(AdMode::Finish);
  Client client(host);
  client.request();
  client.run(1.0);
  ASSERT_TRUE(host.videoOnScreen());
  // With this much left to play, the close that follows can't be the video's own end.
  EXPECT_GT(host.videoSecondsLeft(), 3.0);
  host.closeEarly();
  // The close is looked for only after another pump, as with the host's other answers.
  client.run(STEP);
  EXPECT_EQ(client.events, (std::vector<std::string>{"showing", "closed early"}));
  EXPECT_FALSE(host.videoOnScreen());
}

TEST(SimulatedAdHost, RecordsEveryCallWithItsArgumentsAndAnswersLater) {
  SimulatedAdHost host(AdMode::Finish, 375.9, 812.2);
  double width = 0, height = 0;
  host.querySystemInfo([&](double w, double h) {
    width = w;
    height = h;
  });
  EXPECT_EQ(width, 0) << "the answer comes on a later frame, never inside the call";
  // The third number of the style is its width, read back below as -60.
  AdHandle banner = host.createBanner("adunit-b", 30, {0, 0, -60, 0});
  AdHandle custom = host.createCustom("adunit-c", 305, -200, false, "矩阵");
  host.setPosition(banner, 7, 790);
  bool failed = false;
  host.show(custom, nullptr, nullptr);
  host.hide(custom);
  host.destroy(custom);
  // Destroying twice is allowed: both calls are recorded, and the advert is simply no longer among
  // the live ones.
  host.destroy(custom);
  // Even a load that must fail is recorded, and its failure callback is checked after the pump.
  host.load(custom, nullptr, [&](int, const std::string&) { failed = true; });
  host.pump(STEP);
  EXPECT_EQ(width, 375.9);
  EXPECT_EQ(height, 812.2);
  EXPECT_TRUE(failed) << "a destroyed advert loads no more";

  // The record keeps the order of the calls, so index 0 is the system query, 1 the banner, 2 the
  // custom advert and 3 the move.
  const auto& calls = host.calls();
  std::vector<std::string> ops;
  for (const AdCall& c : calls) ops.push_back(c.op);
  EXPECT_EQ(ops,
            (std::vector<std::string>{"systemInfo", "createBanner", "createCustom", "setPosition",
                                      "show", "hide", "destroy", "destroy", "load"}));
  EXPECT_EQ(calls[1].unit, "adunit-b");
  EXPECT_EQ(calls[1].refresh, 30);
  EXPECT_EQ(calls[1].style.width, -60);
  EXPECT_EQ(calls[2].layout, "矩阵");
  EXPECT_EQ(calls[2].style.top, -200);
  EXPECT_EQ(calls[3].style.left, 7);
  EXPECT_EQ(calls[3].style.top, 790);
  EXPECT_EQ(calls[3].style.width, -60) << "a move keeps the size";
  EXPECT_EQ(host.liveAdverts(), std::vector<AdHandle>{banner});
}

TEST(SimulatedAdHost, ModeAndOutcomeNames) {
  EXPECT_EQ(parseAdMode("close_early"), AdMode::CloseEarly);
  // The two sets of names differ: show_fail is only an outcome and silent only a mode, and each
  // parser returns nullopt for the other's word.
  EXPECT_EQ(parseAdMode("show_fail"), std::nullopt) << "a mode fails whole requests only";
  EXPECT_EQ(parseAdOutcome("show_fail"), AdOutcome::ShowFail);
  EXPECT_EQ(parseAdOutcome("silent"), std::nullopt);
  EXPECT_TRUE(SimulatedAdHost(AdMode::Off).switchedOff());
}
}  // namespace
