// The HUD's carousel of video offers and the three cool-downs of its free offers, both on
// game time, so that they stand still while a video plays.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/scene/Time.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"
#include "ui/UI_Game.h"
#include "ui/UI_Game页面.h"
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

/// What the countdown text reads, as one number: whole minutes and whole seconds.
int 读数(float 剩余) {
  return static_cast<int>(剩余 / 60.0f) * 60 + static_cast<int>(std::fmod(剩余, 60.0f));
}

/// Whole minutes, ":", whole seconds of at least two digits (299.5 reads 4:59).
std::string 倒计时文本(float 剩余) {
  int minutes = static_cast<int>(剩余 / 60.0f);
  int seconds = static_cast<int>(std::fmod(剩余, 60.0f));
  char text[32];
  std::snprintf(text, sizeof text, "%d:%s%02d", minutes, seconds < 0 ? "-" : "", std::abs(seconds));
  return text;
}
}  // namespace

// [SECTION] Carousel

void UI_Game::轮播切换() {
  士兵* unit = hero();
  bool riding = unit && unit->ridingState;
  bool boosted = unit && unit->upSpeedState;
  int old = adIndex++;
  if (old == 2 && riding && !boosted) {
    翻页(轮播, UI_Game页面::轮播提速);
    return;
  }
  if (old == 2 || old >= adNum - 1) {
    adIndex = riding ? 1 : 0;
  }
  翻页(轮播, UI_Game页面::轮播首页 + adIndex);
}

// [SECTION] Cool-downs

void UI_Game::写场景倒计时(const std::string& text) {
  engine::GameObject* o = 投石车场景倒计时.get();
  auto* panel = o ? o->getComponent<engine::ui::UIPanel>() : nullptr;
  GComponent* root = panel ? panel->ui() : nullptr;
  if (!root) return;
  // The scene's countdown panel shows its first text field.
  for (const auto& child : root->children()) {
    if (child->asText()) {
      child->setText(text);
      return;
    }
  }
}

void UI_Game::写倒计时(float 剩余, GObject* text, bool 场景文本) {
  std::string shown = 倒计时文本(剩余);
  if (text) text->setText(shown);
  if (场景文本) 写场景倒计时(shown);
}

bool UI_Game::冷却(bool& 进入CD, float& 剩余, int& 已写, GObject* 文本, GObject* 可用标识,
                   bool 场景文本) {
  if (!进入CD) {
    已写 = NOT_WRITTEN;
    return false;
  }
  显示(文本, true);
  剩余 -= engine::Time::deltaTime();
  if (int reads = 读数(剩余); reads != 已写) {
    写倒计时(剩余, 文本, 场景文本);
    已写 = reads;
  }
  if (剩余 > 0) return false;
  进入CD = false;
  剩余 = CD_SECONDS;
  显示(可用标识, true);
  显示(文本, false);
  return true;
}

void UI_Game::冷却步骤() {
  if (冷却(坐骑进入CD, 坐骑CD时间, 坐骑CD已写, 坐骑CD文本, 坐骑商务可用标识, false)) {
    坐骑可以使用 = true;
  }
  if (冷却(空投进入CD, 空投CD时间, 空投CD已写, 空投CD文本, 空投商务可用标识, false)) {
    空投可以使用 = true;
  }
  if (冷却(投石车进入CD, 投石车CD时间, 投石车CD已写, 投石车CD文本, 投石车商务可用标识, true)) {
    写场景倒计时("就绪");
  }
}
