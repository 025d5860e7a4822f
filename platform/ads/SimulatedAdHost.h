#pragma once
// A host that answers from a fixed mode or from outcomes handed to it one request at a time:
// the host of `sanguo sim` and of tests, and, in the finishing mode, the desktop stand-in,
// whose video closes by itself after a few seconds or early on a click.
//
// A request is one rewarded video the player asked for: it opens with a show of the video
// and ends when the video closes or cannot be had. Loads outside a request (the reload after
// each close) always succeed. The outcomes:
//   Finish      the video plays and closes watched to its end
//   CloseEarly  the video plays and the player closes it before its end
//   ShowFail    every show of the request fails, the retry's too
//   Fail        no video can be had: the show fails and so does the next load (the retry's);
//               a failed load with no failure callback goes to the error listener instead
// In Script mode a request waits for decide(); Silent never answers a show.
#include <deque>
#include <optional>
#include <string_view>

#include "platform/ads/AdHost.h"

namespace engine::ads {

enum class AdMode { Script, Finish, CloseEarly, Fail, Silent, Off };
enum class AdOutcome { Finish, CloseEarly, Fail, ShowFail };

/// "script", "finish", "close_early", "fail", "silent", "off"; nullopt for anything else.
[[nodiscard]] std::optional<AdMode> parseAdMode(std::string_view text);
/// "finish", "close_early", "fail", "show_fail"; nullopt for anything else.
[[nodiscard]] std::optional<AdOutcome> parseAdOutcome(std::string_view text);

class SimulatedAdHost : public AdHost {
 public:
  /// How long a video of a fixed mode plays before it closes, unscaled seconds.
  static constexpr double VIDEO_SECONDS = 5.0;
  /// How long a video of the close-early mode plays before the player closes it.
  static constexpr double CLOSE_EARLY_SECONDS = 2.0;
  /// The error code of a host that has no advert to give.
  static constexpr int NO_ADVERT = 1004;
  /// The narrowest banner a host makes; its height is a fixed share of its width.
  static constexpr double BANNER_MIN_WIDTH = 300;
  static constexpr double BANNER_WIDTH_PER_HEIGHT = 3.5;

  explicit SimulatedAdHost(AdMode mode, double screenWidth = 750, double screenHeight = 1624);

  /// How long a watched video of a fixed mode plays from now on (a real host's run 15 to
  /// 30 s, and take a while to load).
  void setVideoSeconds(double seconds) { videoSeconds_ = seconds; }
  /// The outcome of the request waiting for one, or else of the next request.
  void decide(AdOutcome outcome);
  /// The player closes the video on screen before its end, as a tap on its close button.
  void closeEarly();

  [[nodiscard]] bool switchedOff() const override { return mode_ == AdMode::Off; }
  [[nodiscard]] AdMode mode() const { return mode_; }
  [[nodiscard]] bool videoOnScreen() const { return video_ != 0; }
  /// Seconds until the video on screen closes by itself; 0 when none is on screen.
  [[nodiscard]] double videoSecondsLeft() const { return video_ ? videoLeft_ : 0; }
  /// A show waits for its outcome.
  [[nodiscard]] bool requestWaiting() const { return waitingShow_ != 0; }
  /// Where the banner and custom adverts on show lie, in the screen units of the system
  /// information, sized as the page's stand-in host sizes them: for a front end to draw.
  [[nodiscard]] std::vector<AdStyle> boxesOnScreen() const;

  void pump(double realSeconds) override;

 protected:
  void requestSystemInfo() override;
  void requestLoad(AdHandle ad, int request) override;
  void requestShow(AdHandle ad, int request) override;
  void resumed(AdHandle ad, int request, bool show) override;
  /// A banner is sized by the host, as a real one is, and its size reported a frame later.
  void changed(AdHandle ad, const AdCall& call) override;

 private:
  [[nodiscard]] double bannerWidth(int asked) const;
  void play(AdHandle ad, int request, AdOutcome outcome, bool decided);
  void endRequest();
  [[nodiscard]] std::optional<AdOutcome> fixedOutcome() const;

  AdMode mode_;
  double screenWidth_, screenHeight_;
  std::vector<std::function<void()>> due_;  ///< answers for the next pump
  std::deque<AdOutcome> ahead_;             ///< decided before their request came
  bool inRequest_ = false;
  std::optional<AdOutcome> outcome_;  ///< of the open request
  int failedShows_ = 0;
  AdHandle waitingAd_ = 0;
  int waitingShow_ = 0;
  AdHandle video_ = 0;  ///< the video on screen
  double videoLeft_ = 0;
  double videoSeconds_ = VIDEO_SECONDS;
  bool videoEnds_ = false;  ///< closes watched to its end
};

}  // namespace engine::ads
