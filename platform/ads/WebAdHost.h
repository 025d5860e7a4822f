#pragma once
// The web bridge: the host operations go to the page's host script (window.sanguoAdsHost,
// web/ads-host.js in the shipped page) and its answers come back once a frame through
// pump(). A page without the script has no adverts: the bridge reports them switched off.
//
// The page's host is outside the game and may be anything: every call into it and every
// read of it is guarded, and every answer is checked before it reaches the game (a whole
// number where one is due, sizes finite and within a screen's bounds, texts of a bounded
// length). A throw or a bad answer is one logged error, counted when it recurs, and the
// game goes on.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/ads/AdHost.h"

namespace engine::ads {

class WebAdHost : public AdHost {
 public:
  /// The longest batch of answers read in one frame; a longer one is refused whole.
  static constexpr std::size_t MAX_BATCH_BYTES = 1 << 20;

  /// Asks the page whether its host is there with adverts on.
  WebAdHost();
  /// With no page to ask (tests, the fuzz target): whether a host with adverts on is there.
  explicit WebAdHost(bool hostOn);

  [[nodiscard]] bool switchedOff() const override { return off_; }
  void pump(double realSeconds) override;
  /// Hands the game one batch of the page's answers (a JSON list), as pump() does with what
  /// the page's host queued since the last frame.
  void deliver(const std::string& eventsJson);
  /// Heard with each batch of the page's answers that holds any, before the game takes it
  /// (a recording of the session keeps them).
  static inline void (*answersHeard)(const std::string& eventsJson) = nullptr;

 protected:
  void requestSystemInfo() override;
  void requestLoad(AdHandle ad, int request) override;
  void requestShow(AdHandle ad, int request) override;
  void changed(AdHandle ad, const AdCall& call) override;
  void resumed(AdHandle ad, int request, bool show) override;

 private:
  void take(const nlohmann::ordered_json& event);
  void send(const nlohmann::ordered_json& call);

  bool off_ = true;
  std::map<int, AdHandle> loads_;  ///< waiting loads, whose failure may go to the error listener
};

}  // namespace engine::ads
