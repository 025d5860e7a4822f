// The page's advertising host answering anything at all, through the web bridge's reading
// of its answers into the real adapter. Each line of the input is one frame: its first byte
// has the adapter do something (b banner, c the custom pair, m the matrix, v a rewarded
// video, i the video's set-up, h hide, x clear the subscribers; anything else nothing), and
// the rest is the host's batch of answers for that frame.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fuzz/FuzzSupport.h"
#include "platform/ads/WebAdHost.h"
#include "platform/scene/World.h"
#include "ui/AdManager.h"

namespace {
void act(AdManager& a, char what) {
  switch (what) {
    case 'b':
      a.CreateBannerAd();
      break;
    case 'c':
      a.CreateCustomAd(CustomAdType::垂直);
      break;
    case 'm':
      a.CreateCustomAd(CustomAdType::矩阵);
      break;
    case 'v':
      a.CreateRewardedVideo();
      break;
    case 'i':
      a.RewardedVideoAdInit();
      break;
    case 'h':
      a.HideAd();
      break;
    case 'x':
      a.WxHandleClear();
      break;
    default:
      break;
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::ads::AdHost;
  using engine::ads::WebAdHost;
  engine::World& world = engine::World::get();
  world.reset();
  auto made = std::make_unique<WebAdHost>(true);
  WebAdHost* host = made.get();
  AdHost::install(std::move(made));
  auto* adapter = world.createObject("广告")->addComponent<AdManager>();
  // The subscribers a HUD would have, each outcome heard.
  auto told = adapter->rewardedVideoAdOnCloseHandle.connect([] {});
  world.step(1.0 / 60.0);
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  while (!rest.empty()) {
    std::size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty()) continue;
    if (AdManager* a = AdManager::Ptr.get()) act(*a, line.front());
    host->deliver(std::string(line.substr(1)));
    world.step(1.0 / 60.0);
  }
  world.reset();
  AdHost::install(nullptr);
  fuzz::clearLog();
  return 0;
}
