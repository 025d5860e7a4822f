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

ENGINE_REGISTER(存档提示, engine::Component) {
  ENGINE_FIELDS(t, 宽度, 左边, 距顶, 距底);
}

namespace {
constexpr float 行高 = 36;
constexpr float 字号 = 24;
constexpr float 边距 = 12;
constexpr float 高 = 2 * 行高 + 2 * 边距;

std::size_t 字数(const std::string& utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8) n += (c & 0xC0) != 0x80;
  return n;
}

/// A text line has no wrapping: a notice is two lines, split at the clause break that
/// evens them out best. A Chinese comma goes with the break; an English semicolon stays.
std::pair<std::string, std::string> 分两行(const std::string& shown) {
  std::pair<std::string, std::string> best{shown, ""};
  std::size_t bestGap = std::string::npos;
  for (const std::string mark : {"，", "; "}) {
    const bool keep = mark != "，";
    for (auto at = shown.find(mark); at != std::string::npos; at = shown.find(mark, at + 1)) {
      std::string first = shown.substr(0, keep ? at + 1 : at);
      std::string second = shown.substr(at + mark.size());
      std::size_t a = 字数(first), b = 字数(second);
      std::size_t gap = a > b ? a - b : b - a;
      if (gap < bestGap) {
        bestGap = gap;
        best = {first, second};
      }
    }
  }
  return best;
}

std::shared_ptr<GTextField> 文本行(const char* name, float y, float 宽) {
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
  连接_ =
      engine::KeyValueStore::noticeChanged.connect([this](const std::string& text) { 显示(text); });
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
    框_->setSize(宽度, 高);
    auto back = std::make_shared<GGraph>();
    back->setName("底");
    back->setSize(宽度, 高);
    back->setColor({0.08f, 0.1f, 0.16f, 0.82f});
    back->setCornerRadius(18);
    框_->addChild(back);
    框_->addChild(文本行("存档提示文本1", 边距, 宽度));
    框_->addChild(文本行("存档提示文本2", 边距 + 行高, 宽度));
  }
  auto [first, second] = 分两行(engine::Translations::translate(text));
  框_->getChildAt(1)->setText(first);
  框_->getChildAt(2)->setText(second);
  engine::ui::GRoot& root = engine::ui::GRoot::inst();
  // The root covers the visible part of the canvas; the anchors keep the place when the
  // screen changes shape, as the screen's own items do.
  engine::ui::Anchor anchor;
  anchor.x = 左边 < 0 ? engine::ui::AnchorX::Center : engine::ui::AnchorX::Left;
  anchor.y = 距底 < 0 ? engine::ui::AnchorY::Top : engine::ui::AnchorY::Bottom;
  框_->setAnchor(anchor);
  框_->setPosition(左边 < 0 ? (root.width() - 宽度) / 2 : 左边,
                   距底 < 0 ? 距顶 : root.height() - 距底 - 高);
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
