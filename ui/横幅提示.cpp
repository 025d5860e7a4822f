#include "ui/横幅提示.h"

#include <algorithm>

#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPanel.h"

using engine::GameObject;
using engine::ui::GComponent;
using engine::ui::GObject;

ENGINE_REGISTER(横幅提示, engine::Component) {
  t.computed("文本", [](const 横幅提示& b) { return b.文本_; });
  t.computed("剩余", [](const 横幅提示& b) { return b.剩余_; });
}

namespace {
constexpr const char* 包 = "Banner";
constexpr const char* 组件 = "横幅";
constexpr float 最大字号 = 54;  ///< design pixels
constexpr float 最小字号 = 30;

/// About how wide a line is in font sizes: a CJK glyph is square, the others are narrower.
/// The text does not wrap, so a long line is drawn smaller instead of cut off.
float 估计宽度(const std::string& utf8) {
  float width = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    auto byte = static_cast<unsigned char>(utf8[i]);
    if ((byte & 0xC0) == 0x80) continue;  // inside a character
    width += byte >= 0xE0 ? 1.0f : 0.56f;
  }
  return width;
}
}  // namespace

void 横幅提示::显示(const std::string& 文本) {
  实例().播放(engine::Translations::translate(文本));
}

void 横幅提示::显示(const std::string& 模式, std::initializer_list<std::string> 参数) {
  实例().播放(engine::Translations::format(模式, 参数));
}

std::string 横幅提示::当前文本() {
  横幅提示* banner = Ptr.get();
  return banner ? banner->文本_ : std::string();
}

横幅提示& 横幅提示::实例() {
  if (横幅提示* banner = Ptr.get()) return *banner;
  engine::World& world = engine::World::get();
  // Dormant while it is put together: the panel makes its tree on creation and must know
  // its package by then.
  GameObject* object = world.createDormantObject("横幅提示", nullptr);
  auto* panel = object->addComponent<engine::ui::UIPanel>();
  panel->package = 包;
  panel->componentName = 组件;
  panel->mode = engine::ui::UIPanelMode::Screen;
  auto* banner = object->addComponent<横幅提示>();
  world.bringToLife(object);
  world.keepAcrossScenes(object);
  Ptr = banner;
  return *banner;
}

void 横幅提示::播放(const std::string& 已译文本) {
  auto* panel = getComponent<engine::ui::UIPanel>();
  GComponent* view = panel ? panel->ui() : nullptr;
  if (!view) return;
  // On top of whatever screen came since, a new scene's HUD among them.
  if (view->parent() == &engine::ui::GRoot::inst()) {
    std::shared_ptr<GComponent> keep = panel->uiShared();
    engine::ui::GRoot::inst().removeChild(view);
    engine::ui::GRoot::inst().addChild(keep);
  }
  if (GObject* text = view->findChildByPath("横幅条/横幅文本")) {
    text->setText(已译文本);
    if (auto* field = dynamic_cast<engine::ui::GTextField*>(text)) {
      float room = text->size().x / std::max(1.0f, 估计宽度(已译文本));
      field->setFontSize(std::clamp(room, 最小字号, 最大字号));
    }
  }
  if (engine::ui::Transition* show = view->getTransition("出现")) show->play();
  文本_ = 已译文本;
  剩余_ = 显示秒数;
}

void 横幅提示::onUpdate() {
  if (文本_.empty()) return;
  剩余_ -= engine::Time::unscaledDeltaTime();
  if (剩余_ > 0) return;
  文本_.clear();
  剩余_ = 0;
}
