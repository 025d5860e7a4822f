// [SECTION] index: Carried over a scene load · Answers and listeners · Banner and custom adverts
//   · Rewarded video
#include "ui/AdManager.h"

#include "platform/ads/AdUnits.h"
#include "platform/ads/HostAnswer.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "siege/SiegeSignals.h"

using engine::Log;
using engine::ads::AdHost;

ENGINE_REGISTER(AdManager, engine::Component) {
  ENGINE_FIELDS(t, adAvailable, platform, ID_bannerAd, ID_rewardedVideoAd, ID_customAd_1,
                ID_customAd_2, isRewardedVideoAdAvailable, rewardedVideoAd, bannerAd, wXCustomAd1,
                wXCustomAd2, wXCustomAd3, screenWidth, screenHeight);
  // The sum over the three lists: one listener on each reads as 3, and 0 after WxHandleClear.
  t.computed("subscribers", [](const AdManager& a) {
    return static_cast<int>(a.rewardedVideoAdLoadErroHandle.count() +
                            a.rewardedVideoAdOnCloseHandle.count() +
                            a.rewardedVideoAdCloseEarlyHandle.count());
  });
}

namespace {
std::string num(long long v) {
  return std::to_string(v);
}

// A size from the host in whole screen units, truncated toward zero. The host's own layer
// checks its answers; a value past any screen (NaN, negative, beyond the bound) still
// reaching here is taken as 0 or the bound, since casting it would be undefined and the
// positions worked out from it would overflow.
int screenUnits(double v) {
  constexpr double BOUND = engine::ads::HostAnswer::MAX_SIZE;
  if (!(v > 0)) return 0;
  return static_cast<int>(v < BOUND ? v : BOUND);
}
}  // namespace

AdManager::AdManager()
    : ID_bannerAd(engine::ads::AdUnits::BANNER),
      ID_rewardedVideoAd(engine::ads::AdUnits::REWARDED_VIDEO),
      ID_customAd_1(engine::ads::AdUnits::CUSTOM_VERTICAL),
      ID_customAd_2(engine::ads::AdUnits::CUSTOM_MATRIX) {}

void AdManager::onCreate() {
  if (!Ptr) Ptr = this;
  // Every scene carries an adapter so that it can also be run alone; after a load the
  // surviving one is in use and the scene's own copy goes.
  if (Ptr.get() != this) {
    engine::World::get().destroy(this);
    return;
  }
  // A host with adverts switched off (a page's ?ads=off, sim --ads off) is as if the scene
  // had switched them off.
  if (AdHost::get().switchedOff()) adAvailable = false;
  // Before the scene's other parts start: the HUD asks for the video it finds here.
  if (resumeWith) {
    Carried c = *resumeWith;
    resumeWith.reset();
    takeUp(c);
  }
}

void AdManager::onStart() {
  // Only the adapter in use goes on with the game; another one, in a later scene, would
  // pile up a kept copy for every load of that scene.
  if (Ptr.get() != this) return;
  engine::GameObject* root = &gameObject();
  while (root->parent()) root = root->parent();
  engine::World::get().keepAcrossScenes(root);
  通关连接_ = SiegeSignals::清空广告订阅.connect([this] { WxHandleClear(); });
  // The adapter taken up asked once already; its answer is still to come only if it was
  // waiting then.
  if (resumed_ && !sizeAskedAtResume_) return;
  engine::Ref<AdManager> self(this);
  AdHost::get().querySystemInfo([self](double width, double height) {
    if (AdManager* a = self.get()) {
      a->screenWidth = screenUnits(width);
      a->screenHeight = screenUnits(height);
      a->sizeAnswered_ = true;
    }
  });
}

// [SECTION] Carried over a scene load

AdManager::Carried AdManager::carried() const {
  return {adAvailable,   rewardedVideoAd, bannerAd,
          wXCustomAd1,   wXCustomAd2,     wXCustomAd3,
          screenWidth,   screenHeight,    isRewardedVideoAdAvailable,
          !sizeAnswered_};
}

void AdManager::takeUp(const Carried& c) {
  resumed_ = true;
  adAvailable = c.adAvailable;
  rewardedVideoAd = c.rewardedVideoAd;
  bannerAd = c.bannerAd;
  wXCustomAd1 = c.wXCustomAd1;
  wXCustomAd2 = c.wXCustomAd2;
  wXCustomAd3 = c.wXCustomAd3;
  screenWidth = c.screenWidth;
  screenHeight = c.screenHeight;
  isRewardedVideoAdAvailable = c.isRewardedVideoAdAvailable;
  sizeAskedAtResume_ = c.sizeAsked;
  sizeAnswered_ = !c.sizeAsked;
  AdHost& host = AdHost::get();
  auto isLive = [&host](engine::ads::AdHandle ad) {
    const engine::ads::AdState* state = ad ? host.advert(ad) : nullptr;
    return state && !state->destroyed;
  };
  if (isLive(bannerAd)) listenBanner(bannerAd);
  if (isLive(wXCustomAd1)) listenCustom(wXCustomAd1, "CustomAd1");
  if (isLive(wXCustomAd2)) listenCustom(wXCustomAd2, "CustomAd2");
  if (isLive(rewardedVideoAd)) listenVideo();
  for (const engine::ads::AdHostState::Waiting& w : host.state().waiting) {
    auto [ok, fail] = answersFor(w.purpose);
    host.rebind(w.request, std::move(ok), std::move(fail));
  }
}

// [SECTION] Answers and listeners

namespace {
constexpr std::string_view INIT = "init";  // the video loaded ahead
constexpr std::string_view PLAY = "play";  // loaded to be shown at once
constexpr std::string_view SHOW = "show";  // shown, reloaded on failure
constexpr std::string_view SHOW_AGAIN = "show again";
constexpr std::string_view RELOAD = "reload";  // reloaded after a failed show
constexpr std::string_view BANNER = "banner";
}  // namespace

AdManager::Answers AdManager::answersFor(std::string_view purpose) {
  engine::Ref<AdManager> self(this);
  auto loadFailed = [self](int, const std::string& message) {
    if (AdManager* a = self.get()) a->WxLoadFaildCallBack(message);
  };
  auto shown = [self](int, const std::string&) {
    Log::info("WxShowSuccessfulCallBack  : RewardedVideoAd Show Success!");
    if (AdManager* a = self.get()) a->rewardedVideoAdShowHandle.emit();
  };
  if (purpose == INIT) {
    return {[self](int code, const std::string&) {
              if (AdManager* a = self.get()) a->WxLoadSuccessfulCallBack(code);
            },
            loadFailed};
  }
  if (purpose == PLAY) {
    return {[self](int, const std::string&) {
              if (AdManager* a = self.get()) a->showVideo(false);
            },
            loadFailed};
  }
  if (purpose == SHOW) {
    return {shown, [self](int, const std::string&) {
              if (AdManager* a = self.get()) a->ask(false, a->rewardedVideoAd, RELOAD);
            }};
  }
  if (purpose == SHOW_AGAIN) {
    return {shown, [](int code, const std::string& message) {
              Log::info("WxShowFaildCallBack  : " + num(code) + " : " + message);
            }};
  }
  if (purpose == RELOAD) {
    return {[self](int, const std::string&) {
              if (AdManager* again = self.get()) again->showVideo(true);
            },
            nullptr};
  }
  if (purpose == BANNER) {
    return {[](int, const std::string&) { Log::info("BannerAd Show Success!"); },
            [](int code, const std::string& message) {
              Log::error("BannerAd Show Faild  : Error " + num(code) + " " + message);
            }};
  }
  return {};
}

void AdManager::ask(bool show, engine::ads::AdHandle ad, std::string_view purpose) {
  auto [ok, fail] = answersFor(purpose);
  if (show) {
    AdHost::get().show(ad, std::move(ok), std::move(fail), purpose);
  } else {
    AdHost::get().load(ad, std::move(ok), std::move(fail), purpose);
  }
}

void AdManager::listenBanner(engine::ads::AdHandle banner) {
  AdHost& host = AdHost::get();
  engine::Ref<AdManager> self(this);
  host.onResize(banner, [self, banner](double w, double h) {
    AdManager* a = self.get();
    if (!a) return;
    int width = screenUnits(w), height = screenUnits(h);
    Log::info("广告尺寸变化  " + num(width) + "  " + num(height));
    AdHost::get().setPosition(banner, (a->screenWidth - width) / 2, a->screenHeight - height - 10);
    a->ask(true, banner, BANNER);
  });
  host.onError(banner, [](int code, const std::string& message) {
    Log::error("BannerAdOnErrorCallBack  : ERROR " + num(code) + " " + message);
  });
}

void AdManager::listenCustom(engine::ads::AdHandle ad, const char* name) {
  std::string prefix = std::string(name) + " ERROR  : ";
  AdHost::get().onError(ad, [prefix](int code, const std::string& message) {
    Log::info(prefix + num(code) + " " + message);
  });
}

void AdManager::listenVideo() {
  AdHost& host = AdHost::get();
  engine::Ref<AdManager> self(this);
  host.onLoad(rewardedVideoAd, [self](int reward) {
    if (AdManager* a = self.get()) a->WxOnloadCallBack(reward);
  });
  host.onError(rewardedVideoAd, [self](int, const std::string& message) {
    if (AdManager* a = self.get()) a->WxLoadFaildCallBack(message);
  });
  host.onClose(rewardedVideoAd, [self](bool ended, const std::string& message) {
    if (AdManager* a = self.get()) a->WxRewardedVideoAdOnCloseCallBack(ended, message);
  });
}

// [SECTION] Banner and custom adverts

void AdManager::CreateBannerAd() {
  if (!canCreate()) return;
  AdHost& host = AdHost::get();
  if (bannerAd) host.destroy(bannerAd);
  bannerAd = host.createBanner(ID_bannerAd, BANNER_REFRESH_SECONDS, {0, 0, screenWidth - 60, 0});
  listenBanner(bannerAd);
}

// An earlier advert of the same layout would stay on screen with nothing left to reach it.
void AdManager::retireCustom(engine::ads::AdHandle ad) {
  const engine::ads::AdState* state = AdHost::get().advert(ad);
  // HideAd destroys adverts but leaves their handles set, so a handle alone does not prove there
  // is something to retire.
  if (!state || state->destroyed) return;
  AdHost::get().hide(ad);
  AdHost::get().destroy(ad);
}

void AdManager::CreateCustomAd(CustomAdType customAdType) {
  if (!canCreate()) return;
  AdHost& host = AdHost::get();
  int top = screenHeight / 2 - 200;
  if (customAdType == CustomAdType::垂直) {
    retireCustom(wXCustomAd1);
    retireCustom(wXCustomAd2);
    wXCustomAd1 = host.createCustom(ID_customAd_1, 0, top, false, "垂直");
    listenCustom(wXCustomAd1, "CustomAd1");
    host.show(wXCustomAd1, nullptr, nullptr);
    wXCustomAd2 = host.createCustom(ID_customAd_1, screenWidth - 70, top, false, "垂直");
    listenCustom(wXCustomAd2, "CustomAd2");
    host.show(wXCustomAd2, nullptr, nullptr);
  } else if (customAdType == CustomAdType::矩阵) {
    retireCustom(wXCustomAd3);
    wXCustomAd3 = host.createCustom(ID_customAd_2, 0, top, false, "矩阵");
    host.show(wXCustomAd3, nullptr, nullptr);
  }
}

void AdManager::HideAd() {
  AdHost& host = AdHost::get();
  for (engine::ads::AdHandle ad : {bannerAd, wXCustomAd1, wXCustomAd2, wXCustomAd3}) {
    // Zero marks an advert that was not created.
    if (!ad) continue;
    host.hide(ad);
    host.destroy(ad);
  }
}

// [SECTION] Rewarded video

void AdManager::createVideo() {
  rewardedVideoAd = AdHost::get().createRewardedVideo(ID_rewardedVideoAd);
  listenVideo();
}

void AdManager::RewardedVideoAdInit() {
  if (!adAvailable) return;
  if (!rewardedVideoAd) {
    createVideo();
    return;
  }
  ask(false, rewardedVideoAd, INIT);
}

void AdManager::CreateRewardedVideo() {
  if (!canCreate()) return;
  // A request before any set-up still needs its video.
  if (!rewardedVideoAd) createVideo();
  ask(false, rewardedVideoAd, PLAY);
}

void AdManager::showVideo(bool retried) {
  ask(true, rewardedVideoAd, retried ? SHOW_AGAIN : SHOW);
}

void AdManager::WxLoadSuccessfulCallBack(int code) {
  isRewardedVideoAdAvailable = true;
  Log::info("WxLoadSuccessfulCallBack  : Load Success!" + num(code));
}

void AdManager::WxOnloadCallBack(int reward) {
  Log::info("WxOnloadCallBack  : OnLoad Success!" + num(reward));
  isRewardedVideoAdAvailable = true;
}

void AdManager::WxLoadFaildCallBack(const std::string& message) {
  Log::error("WxLoadFaildCallBack  : " + message);
  isRewardedVideoAdAvailable = false;
  rewardedVideoAdLoadErroHandle.emit(AD_ERROR_MSG);
}

void AdManager::WxRewardedVideoAdOnCloseCallBack(bool ended, const std::string& message) {
  // The next load is requested before subscribers hear the outcome, whether or not the video was
  // watched to the end.
  RewardedVideoAdInit();
  if (ended) {
    Log::info("WxRewardedVideoAdOnCloseCallBack : Success. Start send reward");
    rewardedVideoAdOnCloseHandle.emit();
  } else {
    Log::error("WxRewardedVideoAdOnCloseCallBack  : ERROR " + message);
    rewardedVideoAdCloseEarlyHandle.emit(AD_CLOSE_EARLY_MSG);
  }
}

void AdManager::WxHandleClear() {
  rewardedVideoAdLoadErroHandle.clear();
  rewardedVideoAdOnCloseHandle.clear();
  rewardedVideoAdCloseEarlyHandle.clear();
  rewardedVideoAdShowHandle.clear();
}
