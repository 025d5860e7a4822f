/*
 * Plays the advertising host inside the process. Each request queues its answer as a step, and
 * pump() runs the queued steps and then counts down the video on screen, so no callback runs
 * inside the call that asked. The first show of a rewarded video opens a request, whose outcome
 * comes from the decided queue, from the mode, or later from decide(). That outcome holds for the
 * request's retries until a close or a final failure ends it.
 */
#include "platform/ads/SimulatedAdHost.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace engine::ads {
namespace {
constexpr std::array<std::pair<std::string_view, AdMode>, 6> MODES{{
    {"script", AdMode::Script},
    {"finish", AdMode::Finish},
    {"close_early", AdMode::CloseEarly},
    {"fail", AdMode::Fail},
    {"silent", AdMode::Silent},
    {"off", AdMode::Off},
}};
constexpr std::array<std::pair<std::string_view, AdOutcome>, 4> OUTCOMES{{
    {"finish", AdOutcome::Finish},
    {"close_early", AdOutcome::CloseEarly},
    {"fail", AdOutcome::Fail},
    {"show_fail", AdOutcome::ShowFail},
}};
}  // namespace

std::optional<AdMode> parseAdMode(std::string_view text) {
  for (auto [name, mode] : MODES) {
    if (name == text) return mode;
  }
  return std::nullopt;
}

std::optional<AdOutcome> parseAdOutcome(std::string_view text) {
  for (auto [name, outcome] : OUTCOMES) {
    if (name == text) return outcome;
  }
  return std::nullopt;
}

SimulatedAdHost::SimulatedAdHost(AdMode mode, double screenWidth, double screenHeight)
    : mode_(mode), screenWidth_(screenWidth), screenHeight_(screenHeight) {}

// Off still finishes its videos, so an advert created in spite of it gets answers. Script and
// Silent have no outcome of their own.
std::optional<AdOutcome> SimulatedAdHost::fixedOutcome() const {
  switch (mode_) {
    case AdMode::Finish:
    case AdMode::Off:
      return AdOutcome::Finish;
    case AdMode::CloseEarly:
      return AdOutcome::CloseEarly;
    case AdMode::Fail:
      return AdOutcome::Fail;
    case AdMode::Script:
    case AdMode::Silent:
      break;
  }
  return std::nullopt;
}

void SimulatedAdHost::requestSystemInfo() {
  due_.push_back([this] { answerSystemInfo(screenWidth_, screenHeight_); });
}

namespace {
// A custom advert's box: the matrix is a grid of several, the others one narrow strip.
constexpr double MATRIX_WIDTH = 300, MATRIX_HEIGHT = 240, STRIP_WIDTH = 60, STRIP_HEIGHT = 200;
}  // namespace

void SimulatedAdHost::changed(AdHandle ad, const AdCall& call) {
  if (call.op != "createBanner") return;
  double width = bannerWidth(call.style.width);
  // An asked width of 200 is raised to 300, and 300 / 3.5 = 85.7 is reported as a height of 86.
  // boxesOnScreen() repeats this sum and must stay in step with it.
  double height = std::round(width / BANNER_WIDTH_PER_HEIGHT);
  due_.push_back([this, ad, width, height] { reportResize(ad, width, height); });
}

double SimulatedAdHost::bannerWidth(int asked) const {
  // The upper bound is raised to the minimum on a narrower screen, because std::clamp is undefined
  // when its bounds are reversed.
  return std::clamp(static_cast<double>(asked), BANNER_MIN_WIDTH,
                    std::max(screenWidth_, BANNER_MIN_WIDTH));
}

std::vector<AdStyle> SimulatedAdHost::boxesOnScreen() const {
  std::vector<AdStyle> boxes;
  for (AdHandle ad : liveAdverts()) {
    const AdState* a = advert(ad);
    if (!a || !a->shown || a->kind == AdKind::RewardedVideo) continue;
    AdStyle box = a->style;
    if (a->kind == AdKind::Banner) {
      double width = bannerWidth(a->style.width);
      box.width = static_cast<int>(width);
      box.height = static_cast<int>(std::round(width / BANNER_WIDTH_PER_HEIGHT));
    } else {
      bool matrix = a->layout == "矩阵";
      box.width = static_cast<int>(matrix ? MATRIX_WIDTH : STRIP_WIDTH);
      box.height = static_cast<int>(matrix ? MATRIX_HEIGHT : STRIP_HEIGHT);
    }
    boxes.push_back(box);
  }
  return boxes;
}

void SimulatedAdHost::requestLoad(AdHandle ad, int request) {
  const AdState* state = advert(ad);
  // Settled when the load is asked, not when it is answered: the failing load ends its request at
  // once, so a reload asked after it succeeds.
  bool fails =
      state && state->kind == AdKind::RewardedVideo && inRequest_ && outcome_ == AdOutcome::Fail;
  if (fails) endRequest();
  due_.push_back([this, ad, request, fails] {
    // A request dropped while its answer was queued gets neither the answer nor the load report.
    if (!waiting(request)) return;
    if (!fails) {
      answer(request, true, 0, "ok");
      reportLoad(ad, 0);
      return;
    }
    // A load nobody waits on reports its failure where a host reports every failure.
    bool heard = hasFailureCallback(request);
    answer(request, false, NO_ADVERT, "no advert to show");
    if (!heard) reportError(ad, NO_ADVERT, "no advert to show");
  });
}

// Answers come from here, not from a page: a request taken up is answered as if just asked.
void SimulatedAdHost::resumed(AdHandle ad, int request, bool show) {
  if (show) {
    requestShow(ad, request);
  } else {
    requestLoad(ad, request);
  }
}

void SimulatedAdHost::requestShow(AdHandle ad, int request) {
  const AdState* state = advert(ad);
  // Comes before the mode is looked at, so banners and custom adverts are shown even by a silent
  // host.
  if (!state || state->kind != AdKind::RewardedVideo) {
    due_.push_back([this, request] { answer(request, true, 0, "ok"); });
    return;
  }
  // A silent host answers no show at all, not even a second one.
  if (mode_ == AdMode::Silent) return;
  // Refused without touching the open request, so its outcome and its count of failed shows stay
  // as they were.
  if (video_ || waitingShow_) {
    due_.push_back([this, request] { answer(request, false, 1, "a video is on screen already"); });
    return;
  }
  if (!inRequest_) {
    inRequest_ = true;
    failedShows_ = 0;
    // Outcomes decided ahead win over a fixed mode, and one is used up per request, not per show.
    if (!ahead_.empty()) {
      outcome_ = ahead_.front();
      ahead_.pop_front();
      play(ad, request, *outcome_, true);
      return;
    }
    outcome_ = fixedOutcome();
  }
  // A retry arrives here with the outcome its request already has, which is how ShowFail fails
  // twice from a single decision.
  if (outcome_) {
    play(ad, request, *outcome_, false);
    return;
  }
  // Script mode with nothing decided yet, or a host that never answers.
  waitingAd_ = ad;
  waitingShow_ = request;
}

void SimulatedAdHost::decide(AdOutcome outcome) {
  if (!waitingShow_) {
    ahead_.push_back(outcome);
    return;
  }
  outcome_ = outcome;
  // The waiting show is cleared as it is handed on; left set, it would make requestShow() refuse
  // every later video.
  AdHandle ad = std::exchange(waitingAd_, 0);
  play(ad, std::exchange(waitingShow_, 0), outcome, true);
}

// decided: told by a script line, which stands for the player's whole watch, so the video
// closes at the next frame; a fixed mode plays it for its length.
void SimulatedAdHost::play(AdHandle ad, int request, AdOutcome outcome, bool decided) {
  if (outcome == AdOutcome::Fail || outcome == AdOutcome::ShowFail) {
    // The first failure leaves the request open for a retry and the second closes it. With
    // ShowFail the count goes to 1, then 2, and ends there; with Fail the load in between normally
    // ends the request first, and this covers a second show without one.
    if (outcome == AdOutcome::ShowFail && ++failedShows_ >= 2) endRequest();
    if (outcome == AdOutcome::Fail && failedShows_++ > 0) endRequest();
    int code = outcome == AdOutcome::Fail ? NO_ADVERT : 1;
    std::string message = outcome == AdOutcome::Fail ? "no advert to show" : "show failed";
    due_.push_back([this, request, code, message] { answer(request, false, code, message); });
    return;
  }
  bool ends = outcome == AdOutcome::Finish;
  double length = decided ? 0 : ends ? videoSeconds_ : CLOSE_EARLY_SECONDS;
  due_.push_back([this, ad, request, ends, length] {
    // The video starts only if its show is still waiting, and the success answer goes out before
    // the video counts as on screen.
    if (!waiting(request)) return;
    answer(request, true, 0, "ok");
    video_ = ad;
    videoLeft_ = length;
    videoEnds_ = ends;
  });
}

// Outcomes queued in ahead_ are kept, since they belong to later requests.
void SimulatedAdHost::endRequest() {
  inRequest_ = false;
  outcome_.reset();
  failedShows_ = 0;
}

// Only marks the video as over; the next pump() takes it off and reports the close.
void SimulatedAdHost::closeEarly() {
  if (!video_) return;
  videoLeft_ = 0;
  videoEnds_ = false;
}

void SimulatedAdHost::pump(double realSeconds) {
  // The queue is moved out before it runs, because callbacks may ask for more: those steps wait
  // for the next pump instead of growing the list being walked.
  std::vector<std::function<void()>> now = std::move(due_);
  due_.clear();
  for (auto& step : now) step();
  if (!video_) return;
  // A video started by a step above already loses this frame's time, so one of length 0 closes in
  // the same pump, while one of 5 s at 0.5 s a frame closes on its tenth. The small tolerance
  // below absorbs rounding left by repeated subtraction.
  videoLeft_ -= realSeconds;
  if (videoLeft_ > 1e-9) return;
  AdHandle ad = std::exchange(video_, 0);
  bool ended = videoEnds_;
  // The video and its request are cleared before the listener hears of the close, so a reload it
  // asks for counts as outside a request and a new show opens a fresh one.
  endRequest();
  reportClose(ad, ended, ended ? "" : "closed before its end");
}

}  // namespace engine::ads
