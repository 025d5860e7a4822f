#include "ui/HudCounts.h"

#include "core/GameGlobal.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"
#include "units/UnitSignals.h"

ENGINE_REGISTER(HudCounts, engine::Component) {}

void HudCounts::onStart() {
  // The game's sound effects play on the HUD's own source.
  auto* source = getComponent<engine::AudioSource>();
  if (!source) source = gameObject().addComponent<engine::AudioSource>();
  GameGlobal::_AudioSource = source;
  _mainView = engine::ui::UIPackage::createObject("Main", "UI_Game");
  if (!_mainView) return;  // the package has logged why; the game runs without a HUD
  _mainView->makeFullScreen();
  金币文本 = _mainView->getChild("金票数量文本");
  食物文本 = _mainView->getChild("银票数量文本");
  新手引导 = _mainView->getChild("新手引导");
  引导文本 = _mainView->getChildByPath("新手引导/新手引导文本");
  // The box pulses; empty, it would pulse with nothing to say until the first hint.
  if (新手引导) 新手引导->setVisible(false);
  引导连接_ = UnitSignals::新手引导文本显示.connect(
      [this](const std::string& 文本) { 新手引导文本显示(文本); });
  if (isActiveAndEnabled()) engine::ui::GRoot::inst().addChild(_mainView);
  // The hero answers with the hint of the first open step, so it shows from the start.
  if (士兵* hero = 主角士兵()) hero->sendMessageUpwards("新手引导");
}

void HudCounts::新手引导文本显示(const std::string& 文本) {
  if (GameGlobal::当前角色.已完成新手引导) 引导结束_ = true;
  if (引导文本) {
    if (!引导结束_) 引导文本->setText(文本);
    引导文本->setVisible(!引导结束_);
  }
  if (新手引导) 新手引导->setVisible(!引导结束_ && !文本.empty());
}

士兵* HudCounts::主角士兵() {
  if (士兵* s = _士兵.get()) return s;
  engine::GameObject* hero = engine::World::get().findWithTag("Player");
  if (!hero) return nullptr;
  _士兵 = hero->getComponent<士兵>();
  return _士兵.get();
}

void HudCounts::onUpdate() {
  士兵* unit = 主角士兵();
  if (!unit) return;
  if (金币文本) 金币文本->setText(std::to_string(unit->金币));
  if (食物文本) 食物文本->setText(std::to_string(unit->食物));
}

void HudCounts::onEnable() {
  if (_mainView) engine::ui::GRoot::inst().addChild(_mainView);
}

void HudCounts::onDisable() {
  if (_mainView) engine::ui::GRoot::inst().removeChild(_mainView.get());
}

void HudCounts::onDestroy() {
  if (_mainView) engine::ui::GRoot::inst().removeChild(_mainView.get());
}
