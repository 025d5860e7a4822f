/*
 * Fills the ending screen once on start, then counts scaled game time until it leaves by itself.
 * The button and the timer both end in 返回标题, where a flag lets only the first of them load the
 * scene. Without a view the texts and the button are skipped, yet the timer still returns the
 * player.
 */
#include "ui/结局.h"

#include <algorithm>
#include <vector>

#include "core/GameGlobal.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/Translations.h"
#include "ui/全屏界面.h"

ENGINE_REGISTER(结局, engine::Component) {
  ENGINE_FIELDS(t, 自动返回秒数);
  t.computed("已显示秒数", [](const 结局& e) { return e.已显示秒数_; });
}

std::string 结局::用时文本(double seconds) {
  // Fractions are cut and negatives become 0: 725.9 gives 725, so 12 minutes and "05". Minutes run
  // on past 59, as there is no hour part.
  const long whole = std::max(0L, static_cast<long>(seconds));
  const long minutes = whole / 60, rest = whole % 60;
  return engine::Translations::format(
      "用时{0}分{1}秒", {std::to_string(minutes), (rest < 10 ? "0" : "") + std::to_string(rest)});
}

std::string 结局::武将文本() {
  const PlayerData& record = GameGlobal::当前角色;
  std::vector<武将> all(record.已解锁武将列表.begin(), record.已解锁武将列表.end());
  // A general in both lists is named once, at his recruited place.
  for (武将 g : record.待解锁武将列表) {
    if (std::find(all.begin(), all.end(), g) == all.end()) all.push_back(g);
  }
  std::string text;
  for (武将 g : all) {
    const char* name = engine::enumName(g);
    if (!name || g == 武将::NullType) continue;
    if (!text.empty()) text += " ";
    text += engine::Translations::translate(name);
  }
  return engine::Translations::format("麾下武将: {0}", {text});
}

void 结局::onStart() {
  // The clock has run since the game opened; the scenes' loads do not stop it.
  const double played = engine::Time::time();
  engine::Log::info("结局 用时 " + std::to_string(static_cast<long>(played)));
  _mainView = 全屏界面(*this);
  if (!_mainView) return;
  if (auto* time = _mainView->getChild("用时文本")) time->setText(用时文本(played));
  if (auto* generals = _mainView->getChild("武将文本")) generals->setText(武将文本());
  if (auto* back = _mainView->getChild("返回按钮")) back->onClick = [this] { 返回标题(); };
}

void 结局::onUpdate() {
  已显示秒数_ += engine::Time::deltaTime();
  if (已显示秒数_ >= 自动返回秒数) 返回标题();
}

void 结局::返回标题() {
  if (已返回_) return;
  已返回_ = true;
  engine::World::get().loadScene(标题场景);
}
