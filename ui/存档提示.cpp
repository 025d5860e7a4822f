#include "ui/存档提示.h"

#include "platform/scene/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GGraph.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/Translations.h"

using engine::ui::GComponent;
using engine::ui::GGraph;
using engine::ui::GTextField;

ENGINE_REGISTER(存档提示, engine::Component) {}

namespace {
constexpr float 宽 = 690;
constexpr float 行高 = 40;
constexpr float 字号 = 26;
constexpr float 边距 = 14;

/// A text line has no wrapping: a notice is two lines, split after its first clause.
std::pair<std::string, std::string> 分两行(const std::string& shown) {
  for (const std::string mark : {"，", "; "}) {
    if (auto at = shown.find(mark); at != std::string::npos) {
      std::string rest = shown.substr(at + mark.size());
      return {shown.substr(0, at + (mark == "，" ? 0 : 1)), rest};
    }
  }
  return {shown, ""};
}

std::shared_ptr<GTextField> 文本行(const char* name, float y) {
  auto line = std::make_shared<GTextField>();
  line->setName(name);
  line->setTranslated(false);  // translated whole before the split
  line->setPosition(边距, y);
  line->setSize(宽 - 2 * 边距, 行高);
  line->setFontSize(字号);
  line->setAlign(engine::ui::TextAlign::Center);
  line->setColor({1.0f, 0.93f, 0.75f, 1.0f});
  return line;
}
}  // namespace

void 存档提示::onStart() {
  连接_ = engine::KeyValueStore::noticeChanged.connect(
      [this](const std::string& text) { 显示(text); });
  显示(engine::KeyValueStore::notice());
}

void 存档提示::显示(const std::string& text) {
  if (text.empty()) {
    隐藏();
    return;
  }
  if (!框_) {
    框_ = std::make_shared<GComponent>();
    框_->setName("存档提示");
    框_->setSize(宽, 2 * 行高 + 2 * 边距);
    auto back = std::make_shared<GGraph>();
    back->setName("底");
    back->setSize(宽, 2 * 行高 + 2 * 边距);
    back->setColor({0.08f, 0.1f, 0.16f, 0.82f});
    back->setCornerRadius(18);
    框_->addChild(back);
    框_->addChild(文本行("存档提示文本1", 边距));
    框_->addChild(文本行("存档提示文本2", 边距 + 行高));
  }
  auto [first, second] = 分两行(engine::Translations::translate(text));
  框_->getChildAt(1)->setText(first);
  框_->getChildAt(2)->setText(second);
  engine::ui::GRoot& root = engine::ui::GRoot::inst();
  // The root covers the visible part of the canvas; centred on it, at a fixed depth.
  框_->setPosition((root.width() - 宽) / 2, 顶边);
  框_->setAlpha(1);
  if (框_->parent() != &root) root.addChild(框_);
  剩余秒数_ = 显示秒数;
}

void 存档提示::onUpdate() {
  if (剩余秒数_ <= 0) return;
  // Unscaled: a paused game (a video) must not keep the box up for ever.
  剩余秒数_ -= engine::Time::unscaledDeltaTime();
  if (剩余秒数_ <= 0) {
    隐藏();
  } else if (剩余秒数_ < 0.5 && 框_) {
    框_->setAlpha(static_cast<float>(剩余秒数_ / 0.5));
  }
}

void 存档提示::隐藏() {
  剩余秒数_ = 0;
  if (框_ && 框_->parent() == &engine::ui::GRoot::inst()) {
    engine::ui::GRoot::inst().removeChild(框_.get());
  }
}

void 存档提示::onDestroy() {
  隐藏();
}
