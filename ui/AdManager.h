#pragma once
// The one way the game reaches the host's advertising service: it creates, shows, hides and
// destroys the banner, the custom adverts of two layouts and the rewarded video, and tells
// the game a video's outcome through three subscriber lists. The first adapter created is
// the one in use and survives scene loads; each scene's HUD subscribes anew.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/ads/AdHost.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

/// Target platform: adverts are created and shown only on the host mini-game platform.
enum class Platform : std::int32_t { Null = 0, WX = 1 };
/// Custom advert layout: a pair at the screen's two edges, or one matrix.
enum class CustomAdType : std::int32_t { 垂直 = 0, 矩阵 = 1 };

// Stored and shown as "NULL", not by its enumerator's name.
ENGINE_ENUM_NAMES(Platform, {Platform::Null, "NULL"}, {Platform::WX, "WX"});
ENGINE_ENUM_NAMES_OF(CustomAdType, 垂直, 矩阵);

/// A multicast list told in subscription order; clear() drops every subscriber at once
/// (their connections then read as disconnected).
template <class... Args>
class AdSubscribers {
 public:
  [[nodiscard]] engine::ScopedConnection connect(
      typename engine::Signal<Args...>::Listener listener) {
    return signal_->connect(std::move(listener));
  }
  void emit(Args... args) const {
    // Held so that a subscriber clearing the lists mid-emit does not pull the list away.
    std::shared_ptr<engine::Signal<Args...>> signal = signal_;
    signal->emit(args...);
  }
  void clear() { signal_ = std::make_shared<engine::Signal<Args...>>(); }
  [[nodiscard]] std::size_t count() const { return signal_->listenerCount(); }

 private:
  std::shared_ptr<engine::Signal<Args...>> signal_ = std::make_shared<engine::Signal<Args...>>();
};

class AdManager : public engine::Component {
  ENGINE_COMPONENT(AdManager)
 public:
  static inline engine::Ref<AdManager> Ptr;  ///< the first adapter created

  static constexpr const char* AD_ERROR_MSG = "广告加载失败";
  static constexpr const char* AD_CLOSE_EARLY_MSG = "完整观看广告才能获取奖励哦";
  static constexpr int BANNER_REFRESH_SECONDS = 30;

  bool adAvailable = true;           ///< false: no adverts; rewards come without one
  Platform platform = Platform::WX;  ///< every host this game runs on is the mini-game one
  std::string ID_bannerAd;           ///< advert unit identifiers; build defaults
  std::string ID_rewardedVideoAd;
  std::string ID_customAd_1;               ///< both adverts of the vertical pair
  std::string ID_customAd_2;               ///< the matrix advert
  bool isRewardedVideoAdAvailable = true;  ///< the last load's result; nothing reads it

  AdSubscribers<const std::string&> rewardedVideoAdLoadErroHandle;
  AdSubscribers<> rewardedVideoAdOnCloseHandle;
  AdSubscribers<const std::string&> rewardedVideoAdCloseEarlyHandle;
  /// Told when the rewarded video's show succeeded: it is on screen, and the player, not
  /// the host, decides how long it lasts. Emptied with the other three.
  AdSubscribers<> rewardedVideoAdShowHandle;

  engine::ads::AdHandle rewardedVideoAd = 0;
  engine::ads::AdHandle bannerAd = 0;
  engine::ads::AdHandle wXCustomAd1 = 0;  ///< left of the vertical pair
  engine::ads::AdHandle wXCustomAd2 = 0;  ///< right of the vertical pair
  engine::ads::AdHandle wXCustomAd3 = 0;  ///< the matrix
  int screenWidth = 0;                    ///< host screen units, as the system information says
  int screenHeight = 0;

  /// What the adapter in use holds that its scene's copy does not: carried by a replay that
  /// begins at a scene load, where the adapter is made anew.
  struct Carried {
    bool adAvailable = true;
    engine::ads::AdHandle rewardedVideoAd = 0;
    engine::ads::AdHandle bannerAd = 0;
    engine::ads::AdHandle wXCustomAd1 = 0;
    engine::ads::AdHandle wXCustomAd2 = 0;
    engine::ads::AdHandle wXCustomAd3 = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    bool isRewardedVideoAdAvailable = true;
    bool sizeAsked = false;  ///< the host's screen size was asked and is not answered yet
  };
  [[nodiscard]] Carried carried() const;
  /// Set before a scene is built, once the host has taken up its state (AdHost::resume): the
  /// adapter that comes into use takes this up, its adverts' listeners and its waiting
  /// requests' callbacks with it, instead of starting anew. Taken once.
  static inline std::optional<Carried> resumeWith;

  AdManager();
  void onCreate() override;
  void onStart() override;

  void CreateBannerAd();
  void CreateCustomAd(CustomAdType customAdType);
  void HideAd();
  void RewardedVideoAdInit();
  void CreateRewardedVideo();
  void WxHandleClear();

 private:
  [[nodiscard]] bool canCreate() const { return adAvailable && platform == Platform::WX; }
  void createVideo();
  void showVideo(bool retried);
  void WxLoadSuccessfulCallBack(int code);
  void WxOnloadCallBack(int reward);
  void WxLoadFaildCallBack(const std::string& message);
  void WxRewardedVideoAdOnCloseCallBack(bool ended, const std::string& message);
  void retireCustom(engine::ads::AdHandle ad);
  void takeUp(const Carried& c);
  void listenBanner(engine::ads::AdHandle banner);
  void listenCustom(engine::ads::AdHandle ad, const char* name);
  void listenVideo();
  using Answers = std::pair<engine::ads::ResultCallback, engine::ads::ResultCallback>;
  /// The callbacks of a load or show the adapter asks for, by the purpose it names it with.
  Answers answersFor(std::string_view purpose);
  void ask(bool show, engine::ads::AdHandle ad, std::string_view purpose);

  bool sizeAnswered_ = false;
  bool resumed_ = false;
  bool sizeAskedAtResume_ = false;

  engine::ScopedConnection 通关连接_;  ///< a stage gate leaving its scene clears the lists
};
