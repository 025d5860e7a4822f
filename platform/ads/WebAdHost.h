#pragma once
// The web bridge: the host operations go to the page's host script (window.sanguoAdsHost,
// web/ads-host.js in the shipped page) and its answers come back once a frame through
// pump(). A page without the script has no adverts: the bridge reports them switched off.
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/ads/AdHost.h"

namespace engine::ads {

class WebAdHost : public AdHost {
 public:
  WebAdHost();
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

 private:
  void take(const nlohmann::json& event);

  bool off_ = true;
  std::map<int, AdHandle> loads_;  ///< waiting loads, whose failure may go to the error listener
};

}  // namespace engine::ads
