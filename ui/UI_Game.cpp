// [SECTION] index: Set-up · Every frame · General selection · Battle, messages, tutorial, sounds
#include "ui/UI_Game.h"

#include <algorithm>
#include <array>

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/当前建筑.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Transition.h"
#include "platform/ui/UIPanel.h"
#include "siege/SiegeSignals.h"
#include "ui/UI_Game页面.h"
#include "ui/目标引导.h"
#include "ui/结局播报.h"
#include "ui/设置界面.h"
#include "units/GameGlobalUnits.h"
#include "units/UnitSignals.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/敌方人工智能.h"

using engine::GameObject;
using engine::ui::Controller;
using engine::ui::GComponent;
using engine::ui::GObject;

ENGINE_REGISTER(UI_Game, engine::Component) {
  ENGINE_FIELDS(t, 开战音效, 建筑建造升级音效, 主基地升级音效, 拾取交付货币音效);
  t.computed("点将表", [](const UI_Game& h) {
    std::vector<武将> generals;
    for (const auto& [id, card] : h.点将表) {
      if (card) generals.push_back(id);
    }
    return generals;
  });
  ENGINE_FIELDS(t, 当前武将, 回城节点);
  t.computed("_士兵", [](const UI_Game& h) { return h._士兵; });
  t.receiver("刷新数据", &UI_Game::刷新数据);
  ENGINE_FIELDS(t, 坐骑进入CD, 坐骑CD时间, 空投CD时间, 投石车CD时间, 空投进入CD, 投石车进入CD);
  t.computed("坐骑可以使用", [](const UI_Game& h) { return h.坐骑可以使用; });
  t.computed("空投可以使用", [](const UI_Game& h) { return h.空投可以使用; });
  t.computed("adIndex", [](const UI_Game& h) { return h.adIndex; });
  t.computed("rewardedType", [](const UI_Game& h) { return h.rewardedType; });
  t.callable("轮播切换", &UI_Game::轮播切换);
}

namespace {
struct 武将卡 {
  const char* child;
  武将 id;
  int 关卡;  ///< the stage a locked card names
};
// In binding order. 关羽 and 张辽 both open at stage 4; no card names stage 1.
constexpr std::array<武将卡, 9> 武将卡表{{
    {"张飞", 武将::张飞, 0},
    {"关羽", 武将::关羽, 4},
    {"赵云", 武将::赵云, 5},
    {"典韦", 武将::典韦, 2},
    {"徐晃", 武将::徐晃, 3},
    {"张辽", 武将::张辽, 4},
    {"黄盖", 武将::黄盖, 6},
    {"周瑜", 武将::周瑜, 7},
    {"吕蒙", 武将::吕蒙, 8},
}};

bool 含有(const std::vector<武将>& list, 武将 id) {
  return std::find(list.begin(), list.end(), id) != list.end();
}

void 翻到(Controller* c, int page) {
  if (c) c->setSelectedIndex(page);
}
}  // namespace

// [SECTION] Set-up

void UI_Game::onCreate() {
  Ptr = this;
  // Connected from creation on, so a building paid in the first frame still sounds.
  音效连接_ = EconomySignals::播放音效.connect([this](界面音效 which) { 播放界面音效(which); });
  显示选武将连接_ = EconomySignals::显示选武将界面.connect([this] { 显示选武将界面(); });
  隐藏选武将连接_ = EconomySignals::隐藏选武将界面.connect([this] { 隐藏选武将界面(); });
  开战显示连接_ = UnitSignals::开战显示.connect([this] { 开战显示(); });
  开战关闭连接_ = UnitSignals::开战关闭.connect([this] { 开战关闭(); });
  停止回城连接_ = UnitSignals::停止回城.connect([this] { 停止回城(); });
  引导连接_ = UnitSignals::新手引导文本显示.connect(
      [this](const std::string& text) { 新手引导文本显示(text); });
  坐骑CD连接_ = UnitSignals::坐骑进入CD.connect([this] { 坐骑进入CD = true; });
  提速取消连接_ = UnitSignals::提速取消.connect([this] { 提速取消(); });
  投石车连接_ = SiegeSignals::投石车商务实现.connect([this] { 投石车商务实现(); });
  补给连接_ = SiegeSignals::补充令牌弹窗.connect([this](空投& crate) { 补充令牌弹窗(crate); });
}

void UI_Game::onStart() {
  // 1. The game's sound effects play on the HUD's own source.
  auto* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject().addComponent<engine::AudioSource>();
  GameGlobal::_AudioSource = source;
  // 2.
  if (GameObject* player = engine::World::get().findWithTag("Player")) {
    _士兵 = player->getComponent<士兵>();
  }
  // 3.
  engine::ui::GRoot::inst().setDesignResolution(750, 1624);
  // 4.
  auto* panel = getComponent<engine::ui::UIPanel>();
  if (!panel) {
    engine::Log::error("UI_Game on " + gameObject().path() +
                       ": no UIPanel on the object, the game runs without a HUD");
    return;
  }
  _mainView = panel->uiShared();
  _mainView->makeFullScreen();
  设置界面::绑定设置按钮(*_mainView);
  // 5.
  c2 = _mainView->getController("c2");
  c4 = _mainView->getController("c4");
  弹窗 = _mainView->getController("弹窗");
  招募人员 = _mainView->getController("招募人员");
  点将 = _mainView->getController("点将");
  轮播 = _mainView->getController("轮播");
  // 6.
  金币文本 = _mainView->getChild("金票数量文本");
  食物文本 = _mainView->getChild("银票数量文本");
  // 7. The catapult countdown's text in the world.
  投石车场景倒计时 = engine::World::get().find("time");
  // 8. The box pulses; empty, it would pulse with nothing to say until the first hint.
  新手引导 = _mainView->getChild("新手引导");
  if (GComponent* box = 新手引导 ? 新手引导->asCom() : nullptr) {
    引导文本 = box->getChild("新手引导文本");
    box->setVisible(false);
  }
  // 9. The hero answers with the hint of the first open step, so it shows from the start.
  if (士兵* unit = hero()) unit->gameObject().sendMessageUpwards("新手引导");
  // 10. On the touch going down, not on a completed click: the battle starts under the thumb.
  if (GObject* button = _mainView->getChild("开战按钮")) {
    button->onTouchDown = [self = engine::Ref<UI_Game>(this)] {
      if (UI_Game* hud = self.get()) hud->开战();
    };
  }
  // 11.
  奖励绑定();
  // 12.
  for (const 武将卡& c : 武将卡表) {
    GObject* child = _mainView->getChild(c.child);
    GComponent* card = child ? child->asCom() : nullptr;
    点将表[c.id] = card;
    武将按钮绑定(card, c.id);
  }
  // 13.
  奖励订阅();
  // After the tutorial's steps the guide names the next objective in the same box, and
  // outcomes get their banners.
  gameObject().addComponent<目标引导>();
  gameObject().addComponent<结局播报>();
}

void UI_Game::武将按钮绑定(GComponent* 绑定武将, 武将 id) {
  if (!绑定武将) return;  // 设置武将 reports the missing card when the screen opens
  if (GObject* video = 绑定武将->getChild("视频按钮")) {
    video->onClick = [self = engine::Ref<UI_Game>(this), id] {
      UI_Game* hud = self.get();
      if (!hud) return;
      hud->当前武将 = id;
      hud->CreateAd(RewardedType::招募);
    };
  }
  if (GObject* select = 绑定武将->getChild("选择按钮")) {
    select->onClick = [self = engine::Ref<UI_Game>(this), id] {
      UI_Game* hud = self.get();
      if (!hud) return;
      if (建筑* barracks = 当前建筑::当前兵营.get()) {
        barracks->生成士兵名称 = std::string(engine::enumName(id));
      }
      hud->隐藏选武将界面();
    };
  }
}

// [SECTION] Every frame

士兵* UI_Game::hero() const {
  return _士兵.get();
}

void UI_Game::onUpdate() {
  if (士兵* unit = hero()) {
    if (金币文本) 金币文本->setText(std::to_string(unit->金币));
    if (食物文本) 食物文本->setText(std::to_string(unit->食物));
  }
  冷却步骤();
  视频等待步骤();
}

// [SECTION] General selection

void UI_Game::显示选武将界面() {
  const PlayerData& record = GameGlobal::当前角色;
  // Only a general still waiting is offered: one already recruited would cost a video
  // that gives nothing.
  const auto& waiting = record.待解锁武将列表;
  if (record.上一关击败武将 != 武将::NullType &&
      std::find(waiting.begin(), waiting.end(), record.上一关击败武将) != waiting.end()) {
    武将招募(record.上一关击败武将);
  }
  for (const 武将卡& c : 武将卡表) 设置武将(点将表[c.id], c.id, c.关卡);
  翻到(c2, UI_Game页面::显示);
}

void UI_Game::隐藏选武将界面() {
  翻到(c2, UI_Game页面::隐藏);
  if (建筑触发器* spot = 当前建筑::当前建筑触发器.get()) {
    if (auto* box = spot->getComponent<engine::BoxCollider>()) {
      // Off and on again, not only on: the spot never took the hero standing in it while
      // its barracks had no general, and now meets him anew, so with a general chosen he
      // starts paying at once instead of having to step out and back in.
      box->setEnabled(false);
      box->setEnabled(true);
    }
  }
}

void UI_Game::武将招募(武将 id) {
  翻到(弹窗, UI_Game页面::招募弹窗);
  翻到(点将, UI_Game页面::点将中);
  翻到(招募人员, static_cast<int>(id));
}

void UI_Game::设置武将(GComponent* card, 武将 id, int num) {
  if (!card) {
    engine::Log::error("没有武将啊啊啊啊啊啊啊！！！！！！");
    return;
  }
  const PlayerData& record = GameGlobal::当前角色;
  Controller* state = card->getController("c1");
  // A general both unlocked and waiting shows as unlocked.
  if (含有(record.已解锁武将列表, id)) {
    翻到(state, UI_Game页面::武将已解锁);
  } else if (含有(record.待解锁武将列表, id)) {
    翻到(state, UI_Game页面::武将待解锁);
  } else {
    翻到(state, UI_Game页面::武将未解锁);
    if (GObject* locked = card->getChild("未解锁")) {
      locked->setTextFormat("第{0}关解锁", {std::to_string(num)});
    }
  }
}

// [SECTION] Battle, messages, tutorial, sounds

void UI_Game::开战显示() {
  翻到(c4, UI_Game页面::显示);
}

void UI_Game::开战关闭() {
  翻到(c4, UI_Game页面::隐藏);
}

void UI_Game::开战() {
  GameGlobal::播放音效(开战音效);
  开战关闭();
  GameGlobal::战斗中 = true;
  GameGlobal::友方列表.clear();
  // A copy: an enemy that goes into battle may change the list.
  const GameGlobal::节点列表 enemies = GameGlobal::敌人列表;
  for (const auto& node : enemies) {
    GameObject* o = node.get();
    if (auto* ai = o ? o->getComponent<敌方人工智能>() : nullptr) ai->开干();
  }
  for (友方人工智能* ai : engine::World::get().findObjectsOfType<友方人工智能>()) {
    GameGlobal::友方列表.emplace_back(&ai->gameObject());
    ai->开干();
    if (!GameGlobal::当前角色.已完成新手引导) GameGlobal::新手引导下一步(5);
  }
  // The check runs on a death only: a battle begun with no enemy left (the catapult took
  // the last one while the button showed) would otherwise never end.
  GameGlobalUnits::检测战斗();
}

void UI_Game::停止回城() {
  if (GameObject* marker = 回城节点.get()) engine::World::get().destroy(marker);
}

void UI_Game::新手引导文本显示(const std::string& text) {
  if (GameGlobal::当前角色.已完成新手引导) 引导结束_ = true;
  if (引导文本) {
    if (!引导结束_) 引导文本->setText(text);
    引导文本->setVisible(!引导结束_);
  }
  if (新手引导) 新手引导->setVisible(!引导结束_ && !text.empty());
}

void UI_Game::飘字提示(const std::string& strInfo) {
  if (!_mainView) return;
  if (GObject* text = _mainView->getChild("文字动效文本")) text->setText(strInfo);
  if (engine::ui::Transition* rise = _mainView->getTransition("文字动效")) rise->play();
}

void UI_Game::播放界面音效(界面音效 which) {
  switch (which) {
    case 界面音效::拾取交付货币:
      GameGlobal::播放音效(拾取交付货币音效);
      break;
    case 界面音效::建筑建造升级:
      GameGlobal::播放音效(建筑建造升级音效);
      break;
    case 界面音效::主基地升级:
      GameGlobal::播放音效(主基地升级音效);
      break;
  }
}
