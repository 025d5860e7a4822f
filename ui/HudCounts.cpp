#include "ui/HudCounts.h"

#include <cmath>

#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPackage.h"

namespace {
// A carried amount as the HUD writes it: a plain whole number, or nothing when unreadable.
std::string 数量文本(const engine::Component& unit, const char* field) {
  const engine::FieldInfo* f = unit.type().field(field);
  if (!f) return {};
  engine::Json v = f->dump(unit);
  if (!v.is_number()) return {};
  return std::to_string(static_cast<long long>(std::trunc(v.get<double>())));
}
}  // namespace

ENGINE_REGISTER(HudCounts, engine::Component) {}

void HudCounts::onStart() {
  _mainView = engine::ui::UIPackage::createObject("Main", "UI_Game");
  if (!_mainView) return;  // the package has logged why; the game runs without a HUD
  _mainView->makeFullScreen();
  金币文本 = _mainView->getChild("金票数量文本");
  食物文本 = _mainView->getChild("银票数量文本");
  if (isActiveAndEnabled()) engine::ui::GRoot::inst().addChild(_mainView);
}

engine::Component* HudCounts::主角士兵() {
  if (engine::Component* c = _士兵.get()) return c;
  const engine::TypeInfo* 士兵类型 = engine::TypeRegistry::find("士兵");
  engine::GameObject* hero = engine::World::get().findWithTag("Player");
  if (!士兵类型 || !hero) return nullptr;
  _士兵 = hero->getComponent(*士兵类型);
  return _士兵.get();
}

void HudCounts::onUpdate() {
  engine::Component* unit = 主角士兵();
  if (!unit) return;
  std::string 金币 = 数量文本(*unit, "金币"), 食物 = 数量文本(*unit, "食物");
  if (金币文本 && !金币.empty()) 金币文本->setText(金币);
  if (食物文本 && !食物.empty()) 食物文本->setText(食物);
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
