#pragma once
// The game HUD: the screen overlay of a game scene. It shows the hero's carried gold and
// food, offers the battle button and starts the battle, runs the general selection with
// its recruitment pop-up, plays floating messages, shows the tutorial hint and holds the
// clips the economy plays. Its screen is the UIPanel (mode Screen) on the same object; the
// hero is the object tagged "Player".
//
// The rewarded-video offers (mount, airdrop, catapult, armour, speed, recruitment by video,
// carousel, cool-downs) extend this component later; their places in the set-up and the
// frame are marked where they go.
#include <map>
#include <memory>
#include <string>

#include "core/Enums.h"
#include "economy/EconomySignals.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/Signal.h"

namespace engine::ui {
class Controller;
class GComponent;
class GObject;
}  // namespace engine::ui

class 士兵;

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

  [[nodiscard]] engine::ui::GComponent* mainView() const { return _mainView.get(); }
  [[nodiscard]] 士兵* hero() const;

 private:
  void 武将按钮绑定(engine::ui::GComponent* 绑定武将, 武将 id);
  void 设置武将(engine::ui::GComponent* card, 武将 id, int num);
  void 播放界面音效(界面音效 which);

  /// Kept as well as the panel's own hold, so the pointers below outlive a panel reload.
  std::shared_ptr<engine::ui::GComponent> _mainView;
  engine::ui::GObject* 金币文本 = nullptr;
  engine::ui::GObject* 食物文本 = nullptr;
  engine::ui::Controller* c2 = nullptr;        ///< selection screen: 0 hidden, 1 shown
  engine::ui::Controller* c4 = nullptr;        ///< battle button: 0 hidden, 1 shown
  engine::ui::Controller* 弹窗 = nullptr;      ///< pop-ups: 4 the recruitment pop-up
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
};
