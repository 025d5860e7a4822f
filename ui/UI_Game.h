#pragma once
// The game HUD: the screen overlay of a game scene. It shows the hero's carried gold and
// food, offers the battle button and starts the battle, runs the general selection with
// its recruitment pop-up, plays floating messages, shows the tutorial hint and holds the
// clips the economy plays. Its screen is the UIPanel (mode Screen) on the same object; the
// hero is the object tagged "Player".
//
// The rewarded-video offers (mount, airdrop, catapult, armour, speed, recruitment by video,
// the supply and more-games pop-ups, the carousel, the three cool-downs) live on the same
// component and are written apart, in UI_Game奖励.cpp and UI_Game轮播冷却.cpp; what each
// grant does to the game is 奖励发放's (ui/奖励发放.h). The controllers' pages it turns to
// are named in ui/UI_Game页面.h.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "economy/EconomySignals.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

namespace engine::ui {
class Controller;
class GComponent;
class GObject;
}  // namespace engine::ui

class 士兵;
class 空投;

/// What the video being watched is for; its grant comes only after a video watched to the end.
enum class RewardedType : std::int32_t {
  Null = 0,
  空投 = 1,
  坐骑 = 2,
  投石车 = 3,
  武装 = 4,
  招募 = 5,
  提速 = 6,
  视频上马 = 7,
  普通空投领取 = 8,
  高级空投领取 = 9,
};
ENGINE_ENUM_NAMES_OF(RewardedType, Null, 空投, 坐骑, 投石车, 武装, 招募, 提速, 视频上马,
                     普通空投领取, 高级空投领取);

class UI_Game : public engine::Component {
  ENGINE_COMPONENT(UI_Game)
 public:
  /// The newest HUD; set on creation.
  static inline engine::Ref<UI_Game> Ptr;

  engine::AssetPath 开战音效;          ///< played when the battle starts
  engine::AssetPath 建筑建造升级音效;  ///< a building built or raised a level
  engine::AssetPath 主基地升级音效;    ///< the main city raised a level
  engine::AssetPath 拾取交付货币音效;  ///< gold or food picked up or paid in
  /// Each general's card on the selection screen; null for a card the package lacks.
  /// Pointers into _mainView's tree, valid while the HUD holds it.
  std::map<武将, engine::ui::GComponent*> 点将表;
  武将 当前武将 = 武将::NullType;  ///< the general the pending recruitment video is for
  /// Return-to-town marker; removed by 停止回城. Nothing assigns it yet.
  engine::Ref<engine::GameObject> 回城节点;

  // [SECTION] Rewarded offers: the cool-downs a scene may start otherwise
  static constexpr float CD_SECONDS = 300;  ///< every cool-down's full length
  static constexpr int NOT_WRITTEN = std::numeric_limits<int>::min();
  static constexpr int adNum = 4;         ///< offers the carousel rotates
  static constexpr double 轮播间隔 = 30;  ///< seconds of game time between carousel switches
  /// Unscaled seconds a video request may go unanswered before the game resumes without it;
  /// the clock stops once the video is on screen.
  static constexpr double 广告等待上限 = 30;
  bool 坐骑进入CD = false;        ///< also set when an owner of the permanent mount gets off
  float 坐骑CD时间 = CD_SECONDS;  ///< seconds left, game time
  float 空投CD时间 = CD_SECONDS;
  float 投石车CD时间 = CD_SECONDS;
  /// The countdown each text shows now, as whole seconds: a text is written again only when
  /// it would read differently (formatting it every frame was a good part of an idle frame).
  int 坐骑CD已写 = NOT_WRITTEN, 空投CD已写 = NOT_WRITTEN, 投石车CD已写 = NOT_WRITTEN;
  bool 空投进入CD = true;
  bool 投石车进入CD = true;

  void onCreate() override;
  void onStart() override;
  void onUpdate() override;

  // [SECTION] What the rest of the game calls
  /// Opens the general selection: the pending recruitment first, then every card's state.
  void 显示选武将界面();
  /// Closes it and lets the build spot the hero stands in take him again.
  void 隐藏选武将界面();
  /// Opens the recruitment pop-up on that general's page.
  void 武将招募(武将 id);
  void 开战显示();
  void 开战关闭();
  void 停止回城();
  /// Shows the tutorial hint; an empty hint hides the box. After the tutorial the hint
  /// stays hidden for the rest of the scene.
  void 新手引导文本显示(const std::string& text);
  void 刷新数据() {}
  /// A message that rises and fades in the middle of the screen.
  void 飘字提示(const std::string& strInfo);
  /// The battle button's touch-down: every enemy and friendly soldier goes into battle.
  void 开战();

  // [SECTION] Rewarded offers (UI_Game奖励.cpp, UI_Game轮播冷却.cpp)
  /// The hero touched an opened crate: its supply pop-up, with the adverts around it.
  void 补充令牌弹窗(空投& 当前空投);
  /// The catapult offer (its click, or the hero on the catapult's spot): at once when the
  /// cool-down is over, otherwise for a video.
  void 投石车商务实现();
  /// Arms the catapult: the aim camera and area come on and the cool-down starts again.
  void 投石车启动();
  /// The ride ended: the speed offer gives way to the mount offer.
  void 提速取消();
  /// Shows the carousel's next offer; by name, every 30 s.
  void 轮播切换();

  [[nodiscard]] RewardedType pendingReward() const { return rewardedType; }
  [[nodiscard]] int carouselIndex() const { return adIndex; }

  [[nodiscard]] engine::ui::GComponent* mainView() const { return _mainView.get(); }
  [[nodiscard]] 士兵* hero() const;

 private:
  void 武将按钮绑定(engine::ui::GComponent* 绑定武将, 武将 id);
  void 设置武将(engine::ui::GComponent* card, 武将 id, int num);
  void 播放界面音效(界面音效 which);

  // Rewarded offers (UI_Game奖励.cpp, UI_Game轮播冷却.cpp)
  void 奖励绑定();      ///< set-up: the offers' and pop-ups' buttons
  void 奖励订阅();      ///< set-up's close: the carousel timer and the advert outcomes
  void 冷却步骤();      ///< every frame after the currency texts
  void 视频等待步骤();  ///< every frame: the unanswered request's clock
  void 重启轮播();
  void CreateAd(RewardedType type);
  void RewardedVideoAdFinishSuccessfully();
  void HideRewardedVideoSign(const std::string& msg);
  void RewardedVideoAdCloseEarlyEvent(const std::string& msg);
  void 发放奖励(RewardedType type);
  void 恢复游戏();
  void 空投点击();
  void 坐骑点击();
  void 提速点击();
  void 坐骑奖励();
  void 招募奖励();
  void 空投领取(int 金额);
  void 武装();
  void 骑上坐骑();      ///< mounts the hero and swaps the mount offer for the speed offer
  void 显示坐骑已骑();  ///< the mount offer gives way to the speed offer
  void 写倒计时(float 剩余, engine::ui::GObject* text, bool 场景文本);
  /// One frame of a running cool-down: its text shown and counting; true on the frame it
  /// ends (seconds back to the full wait, the available mark shown, the text hidden).
  bool 冷却(bool& 进入CD, float& 剩余, int& 已写, engine::ui::GObject* 文本,
            engine::ui::GObject* 可用标识, bool 场景文本);
  void 写场景倒计时(const std::string& text);

  /// Kept as well as the panel's own hold, so the pointers below outlive a panel reload.
  std::shared_ptr<engine::ui::GComponent> _mainView;
  engine::ui::GObject* 金币文本 = nullptr;
  engine::ui::GObject* 食物文本 = nullptr;
  engine::ui::Controller* c2 = nullptr;        ///< selection screen, hidden or shown
  engine::ui::Controller* c4 = nullptr;        ///< battle button, hidden or shown
  engine::ui::Controller* 弹窗 = nullptr;      ///< pop-ups
  engine::ui::Controller* 招募人员 = nullptr;  ///< the recruited general's value
  engine::ui::Controller* 点将 = nullptr;      ///< 1 while the recruitment pop-up opens
  engine::ui::Controller* 轮播 = nullptr;      ///< the video offers' carousel
  engine::Ref<士兵> _士兵;
  engine::ui::GObject* 新手引导 = nullptr;  ///< the tutorial box
  engine::ui::GObject* 引导文本 = nullptr;  ///< its text
  bool 引导结束_ = false;
  /// The scene object "time", whose text the catapult countdown writes.
  engine::Ref<engine::GameObject> 投石车场景倒计时;

  engine::ScopedConnection 音效连接_;
  engine::ScopedConnection 显示选武将连接_;
  engine::ScopedConnection 隐藏选武将连接_;
  engine::ScopedConnection 开战显示连接_;
  engine::ScopedConnection 开战关闭连接_;
  engine::ScopedConnection 停止回城连接_;
  engine::ScopedConnection 引导连接_;

  // Rewarded offers
  bool 坐骑可以使用 = false;
  bool 空投可以使用 = false;
  int adIndex = 0;  ///< carousel offer on show; its page is UI_Game页面::轮播首页 + adIndex
  RewardedType rewardedType = RewardedType::Null;
  /// Unscaled seconds since the request the host has not answered; negative: none waits.
  double 广告等待_ = -1;
  engine::ui::GObject* 坐骑商务 = nullptr;
  engine::ui::GObject* 坐骑商务可用标识 = nullptr;
  engine::ui::GObject* 坐骑CD文本 = nullptr;
  engine::ui::GObject* 坐骑视频播放次数文本 = nullptr;
  engine::ui::GObject* 坐骑视频播放次数文本背景 = nullptr;
  engine::ui::GObject* 提速商务 = nullptr;
  engine::ui::GObject* 空投商务 = nullptr;
  engine::ui::GObject* 空投商务可用标识 = nullptr;
  engine::ui::GObject* 空投CD文本 = nullptr;
  engine::ui::GObject* 投石车商务 = nullptr;
  engine::ui::GObject* 投石车商务可用标识 = nullptr;
  engine::ui::GObject* 投石车CD文本 = nullptr;
  engine::ui::GObject* 武装商务 = nullptr;
  engine::Ref<空投> 空投_;  ///< the crate whose supply pop-up is open
  engine::ScopedConnection 坐骑CD连接_;
  engine::ScopedConnection 提速取消连接_;
  engine::ScopedConnection 投石车连接_;
  engine::ScopedConnection 补给连接_;
  engine::ScopedConnection 加载失败连接_;
  engine::ScopedConnection 看完连接_;
  engine::ScopedConnection 提前关闭连接_;
  engine::ScopedConnection 播放连接_;  ///< the video's show succeeded: stop the give-up clock
};
