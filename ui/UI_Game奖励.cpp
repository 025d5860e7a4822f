// The HUD's rewarded offers: what each button asks for, the video request with its pause and
// mute, the three outcomes, what the HUD shows of each grant, and the supply pop-up. The
// grants themselves are 奖励发放's; the carousel and the cool-downs are UI_Game轮播冷却.cpp;
// the rest of the HUD is UI_Game.cpp.
// [SECTION] index: Set-up · Video request and outcomes · Grants · Offers
#include "core/GameGlobal.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "siege/空投.h"
#include "ui/AdManager.h"
#include "ui/UI_Game.h"
#include "ui/UI_Game页面.h"
#include "ui/奖励发放.h"
#include "units/GameGlobalUnits.h"
#include "units/士兵.h"

using engine::ui::GComponent;
using engine::ui::GObject;

namespace {
void 显示(GObject* o, bool shown) {
  if (o) o->setVisible(shown);
}

void 翻页(engine::ui::Controller* c, int page) {
  if (c) c->setSelectedIndex(page);
}

GObject* 子节点(GObject* parent, const char* name) {
  GComponent* com = parent ? parent->asCom() : nullptr;
  return com ? com->getChild(name) : nullptr;
}

AdManager* 广告() {
  return AdManager::Ptr.get();
}
}  // namespace

// [SECTION] Set-up

void UI_Game::奖励绑定() {
  engine::Ref<UI_Game> self(this);
  auto bind = [&](const char* name, auto action) {
    if (GObject* button = _mainView->getChild(name)) {
      button->onClick = [self, action] {
        if (UI_Game* hud = self.get()) action(*hud);
      };
    }
  };
  // 1, 2. The supply pop-up's claims and the close buttons.
  bind("正常领取", [](UI_Game& h) {
    if (AdManager* ads = 广告()) ads->HideAd();
    h.CreateAd(RewardedType::普通空投领取);
  });
  bind("高级领取", [](UI_Game& h) {
    if (AdManager* ads = 广告()) ads->HideAd();
    h.CreateAd(RewardedType::高级空投领取);
  });
  for (const char* close : {"关闭1", "关闭2"}) {
    bind(close, [](UI_Game&) {
      if (AdManager* ads = 广告()) ads->HideAd();
    });
  }
  // 3. Catapult offer.
  投石车商务 = _mainView->getChild("投石车商务");
  投石车商务可用标识 = 子节点(投石车商务, "可用标识");
  显示(投石车商务可用标识, false);
  投石车CD文本 = 子节点(投石车商务, "投石车时间文本");
  bind("投石车商务", [](UI_Game& h) { h.投石车商务实现(); });
  // 4. Airdrop offer.
  空投商务 = _mainView->getChild("空投商务");
  空投商务可用标识 = 子节点(空投商务, "可用标识");
  显示(空投商务可用标识, false);
  空投CD文本 = 子节点(空投商务, "空投时间文本");
  bind("空投商务", [](UI_Game& h) { h.空投点击(); });
  // 5. Speed offer.
  提速商务 = _mainView->getChild("提速商务");
  bind("提速商务", [](UI_Game& h) { h.提速点击(); });
  显示(提速商务, false);
  // 6.
  bind("神速领取", [](UI_Game& h) { h.CreateAd(RewardedType::提速); });
  bind("视频提速", [](UI_Game& h) {
    士兵* unit = h.hero();
    if (unit && unit->upSpeedState) {
      h.飘字提示("正在加速");
      return;
    }
    h.CreateAd(RewardedType::提速);
    h.重启轮播();
  });
  // 7. Mount offer.
  坐骑商务 = _mainView->getChild("坐骑商务");
  坐骑商务可用标识 = 子节点(坐骑商务, "可用标识");
  显示(坐骑商务可用标识, false);
  坐骑CD文本 = 子节点(坐骑商务, "坐骑时间文本");
  坐骑视频播放次数文本 = 子节点(坐骑商务, "次数文本");
  if (坐骑视频播放次数文本) {
    坐骑视频播放次数文本->setText(std::to_string(GameGlobal::当前角色.坐骑视频观看次数));
  }
  坐骑视频播放次数文本背景 = 子节点(坐骑商务, "n123");
  if (GameGlobal::当前角色.拥有永久坐骑) {
    显示(坐骑视频播放次数文本背景, false);
    显示(坐骑视频播放次数文本, false);
    // An owner's horse waits for him at every scene's start: no cool-down runs yet, so a
    // mount that was not ready would stay unready for good.
    坐骑可以使用 = !坐骑进入CD;
    显示(坐骑商务可用标识, 坐骑可以使用);
  }
  bind("坐骑商务", [](UI_Game& h) { h.坐骑点击(); });
  // 8.
  bind("立即招募", [](UI_Game& h) {
    h.当前武将 = GameGlobal::当前角色.上一关击败武将;
    h.CreateAd(RewardedType::招募);
  });
  bind("视频上马", [](UI_Game& h) {
    h.cancelInvoke("轮播切换");
    h.CreateAd(RewardedType::视频上马);
    h.重启轮播();
  });
  bind("视频投石车", [](UI_Game& h) {
    h.cancelInvoke("轮播切换");
    h.CreateAd(RewardedType::投石车);
    h.重启轮播();
  });
  // 9. Armour and more games.
  武装商务 = _mainView->getChild("武装商务");
  bind("武装商务", [](UI_Game& h) { 翻页(h.弹窗, UI_Game页面::武装弹窗); });
  bind("武装领取", [](UI_Game& h) { h.CreateAd(RewardedType::武装); });
  bind("视频武装", [](UI_Game& h) {
    h.CreateAd(RewardedType::武装);
    h.重启轮播();
  });
  bind("更多游戏", [](UI_Game& h) {
    翻页(h.弹窗, UI_Game页面::更多游戏弹窗);
    if (AdManager* ads = 广告()) ads->CreateCustomAd(CustomAdType::矩阵);
  });
  // The backdrop and the close control both end the pop-up and its advert.
  for (const char* close : {"更多游戏背景", "关闭更多"}) {
    bind(close, [](UI_Game&) {
      if (AdManager* ads = 广告()) ads->HideAd();
    });
  }
}

void UI_Game::奖励订阅() {
  // 10.
  重启轮播();
  // 11.
  AdManager* ads = 广告();
  if (!ads) {
    // As with adverts switched off: nothing to pause for, every offer is granted at once.
    engine::Log::info("UI_Game on " + gameObject().path() + ": no AdManager");
    return;
  }
  加载失败连接_ = ads->rewardedVideoAdLoadErroHandle.connect(
      [this](const std::string& msg) { HideRewardedVideoSign(msg); });
  看完连接_ =
      ads->rewardedVideoAdOnCloseHandle.connect([this] { RewardedVideoAdFinishSuccessfully(); });
  提前关闭连接_ = ads->rewardedVideoAdCloseEarlyHandle.connect(
      [this](const std::string& msg) { RewardedVideoAdCloseEarlyEvent(msg); });
  // A video on screen lasts as long as the player watches it (a real host's run 15 to 30 s
  // after their load): the give-up clock is for a load or a show that never answers.
  播放连接_ = ads->rewardedVideoAdShowHandle.connect([this] { 广告等待_ = -1; });
  ads->RewardedVideoAdInit();
}

void UI_Game::重启轮播() {
  // Stopped first, so that however often it restarts exactly one timer runs.
  cancelInvoke("轮播切换");
  invokeRepeating("轮播切换", 0, 轮播间隔);
}

// [SECTION] Video request and outcomes

void UI_Game::CreateAd(RewardedType type) {
  rewardedType = type;
  AdManager* ads = 广告();
  // Without an adapter there is no advert to wait for: as with adverts switched off.
  if (!ads || !ads->adAvailable) {
    RewardedVideoAdFinishSuccessfully();
    return;
  }
  engine::Time::setTimeScale(0);
  GameGlobalUnits::AudioMute();
  // A tap on another offer while a request waits keeps that request's clock: restarting it
  // on every tap would keep the game paused for as long as the taps go on.
  if (广告等待_ < 0) 广告等待_ = 0;
  ads->CreateRewardedVideo();
}

void UI_Game::恢复游戏() {
  广告等待_ = -1;
  engine::Time::setTimeScale(1);
  GameGlobalUnits::AudioPlay();
}

void UI_Game::RewardedVideoAdFinishSuccessfully() {
  广告等待_ = -1;
  engine::Time::setTimeScale(1);
  RewardedType type = rewardedType;
  rewardedType = RewardedType::Null;
  发放奖励(type);
  GameGlobalUnits::AudioPlay();
}

void UI_Game::HideRewardedVideoSign(const std::string& msg) {
  翻页(轮播, UI_Game页面::轮播无);
  飘字提示(msg);
  恢复游戏();
}

void UI_Game::RewardedVideoAdCloseEarlyEvent(const std::string& msg) {
  飘字提示(msg);
  恢复游戏();
}

void UI_Game::视频等待步骤() {
  if (广告等待_ < 0) return;
  // Unscaled: the game's own clock stands still while it waits.
  广告等待_ += engine::Time::unscaledDeltaTime();
  if (广告等待_ < 广告等待上限) return;
  // A host that never answers, or a retried show that failed, would leave the game paused
  // for good; it resumes as after a failed load. The request stays open, so a video that
  // does end later still grants what it was for.
  engine::Log::info("广告无应答, 游戏恢复");
  HideRewardedVideoSign(AdManager::AD_ERROR_MSG);
}

// [SECTION] Grants

void UI_Game::发放奖励(RewardedType type) {
  士兵* unit = hero();
  switch (type) {
    case RewardedType::Null:
      break;
    case RewardedType::空投:
      空投CD时间 = CD_SECONDS;
      空投可以使用 = false;
      奖励发放::呼叫空投();
      显示(空投商务可用标识, false);
      break;
    case RewardedType::坐骑:
      坐骑奖励();
      break;
    case RewardedType::投石车:
      投石车启动();
      break;
    case RewardedType::武装:
      武装();
      break;
    case RewardedType::招募:
      招募奖励();
      break;
    case RewardedType::提速:
      奖励发放::提速(unit);
      break;
    case RewardedType::视频上马:
      骑上坐骑();
      break;
    case RewardedType::普通空投领取:
      空投领取(奖励发放::普通补给金额);
      break;
    case RewardedType::高级空投领取:
      空投领取(奖励发放::高级补给金额);
      break;
  }
}

void UI_Game::骑上坐骑() {
  奖励发放::上马(hero());
  显示坐骑已骑();
}

void UI_Game::显示坐骑已骑() {
  显示(提速商务, true);
  显示(坐骑商务, false);
}

void UI_Game::坐骑奖励() {
  int 剩余次数 = 奖励发放::坐骑视频(hero());
  显示坐骑已骑();
  if (坐骑视频播放次数文本) 坐骑视频播放次数文本->setText(std::to_string(剩余次数));
  if (剩余次数 <= 0) {
    显示(坐骑视频播放次数文本, false);
    显示(坐骑视频播放次数文本背景, false);
  }
}

void UI_Game::招募奖励() {
  奖励发放::招募(当前武将);
  auto card = 点将表.find(当前武将);
  设置武将(card == 点将表.end() ? nullptr : card->second, 当前武将, 0);
}

void UI_Game::空投领取(int 金额) {
  翻页(轮播, UI_Game页面::轮播首页 + adIndex);
  奖励发放::补给(空投_.get(), 金额);
}

void UI_Game::武装() {
  奖励发放::武装(hero());
}

// [SECTION] Offers

void UI_Game::空投点击() {
  if (空投可以使用) {
    空投进入CD = true;
    空投可以使用 = false;
    奖励发放::呼叫空投();
    显示(空投商务可用标识, false);
  } else if (空投进入CD) {
    CreateAd(RewardedType::空投);
  }
}

void UI_Game::投石车商务实现() {
  if (投石车进入CD)
    CreateAd(RewardedType::投石车);
  else
    投石车启动();
}

void UI_Game::投石车启动() {
  投石车CD时间 = CD_SECONDS;
  投石车进入CD = true;
  显示(投石车商务可用标识, false);
  奖励发放::投石车();
}

void UI_Game::坐骑点击() {
  if (!GameGlobal::当前角色.拥有永久坐骑) {
    CreateAd(RewardedType::坐骑);
  } else if (!坐骑可以使用) {
    飘字提示("战马冷却中");
  } else {
    坐骑可以使用 = false;
    奖励发放::上马(hero());
    坐骑进入CD = true;
    显示(坐骑商务可用标识, false);
    显示坐骑已骑();
  }
}

void UI_Game::提速点击() {
  士兵* unit = hero();
  if (unit && unit->upSpeedState)
    飘字提示("正在加速");
  else
    翻页(弹窗, UI_Game页面::提速弹窗);
}

void UI_Game::提速取消() {
  显示(提速商务, false);
  显示(坐骑商务, true);
}

void UI_Game::补充令牌弹窗(空投& 当前空投) {
  空投_ = &当前空投;
  翻页(弹窗, UI_Game页面::补给弹窗);
  if (AdManager* ads = 广告()) {
    ads->CreateBannerAd();
    ads->CreateCustomAd(CustomAdType::垂直);
  }
  翻页(轮播, UI_Game页面::轮播无);
}
