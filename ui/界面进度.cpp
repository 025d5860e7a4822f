// The screen's share of a scene's progress (core/场景进度.h): the rewarded offers'
// cool-downs, each as the seconds left, or 0 when the offer is ready; and whether the
// scene's story dialog was read, so a continued scene does not open with it again.
//
//   "cooldowns":{"mount":0,"airdrop":12.5,"catapult":0}, "story_read":true
//
// Put back before the HUD's first frame. An offer ready when saved is given a cool-down that
// ends on that first frame, so the HUD's own end of a cool-down shows it ready.
#include <algorithm>

#include "core/场景进度.h"
#include "platform/scene/World.h"
#include "ui/UI_Game.h"
#include "ui/剧情对话.h"

using Json = 场景进度::Json;

namespace {
constexpr float 即刻 = 1e-4f;  ///< seconds: a cool-down that ends on the first frame

UI_Game* 界面() {
  return engine::World::get().findObjectOfType<UI_Game>();
}

void 收集(Json& j) {
  UI_Game* hud = 界面();
  if (!hud) return;
  auto left = [](bool cooling, float seconds) { return cooling ? std::max(seconds, 0.0f) : 0.0f; };
  j["cooldowns"] = {{"mount", left(hud->坐骑进入CD, hud->坐骑CD时间)},
                    {"airdrop", left(hud->空投进入CD, hud->空投CD时间)},
                    {"catapult", left(hud->投石车进入CD, hud->投石车CD时间)}};
}

// Read once closed: its button destroys the dialog's object. One put away by a restore is
// hidden until its destroy lands, and reads as closed already.
void 收集对话(Json& j) {
  j["story_read"] = engine::World::get().findObjectsOfType<剧情对话>().empty();
}

void 恢复对话(const Json& j) {
  auto read = j.find("story_read");
  if (read == j.end() || !read->is_boolean() || !read->get<bool>()) return;
  engine::World& world = engine::World::get();
  for (剧情对话* dialog : world.findObjectsOfType<剧情对话>(true)) {
    // Hidden at once, so its screen never shows on the first frame before the destroy lands.
    dialog->gameObject().setActive(false);
    world.destroy(&dialog->gameObject());
  }
}

void 恢复一个(const Json& c, const char* key, bool& cooling, float& seconds, bool 可空闲) {
  auto it = c.find(key);
  if (it == c.end() || !it->is_number()) return;
  const float left = std::clamp(it->get<float>(), 0.0f, UI_Game::CD_SECONDS);
  if (left > 0) {
    cooling = true;
    seconds = left;
  } else if (可空闲) {
    cooling = false;  // the mount's offer is simply there when not cooling
  } else {
    cooling = true;
    seconds = 即刻;
  }
}

void 恢复(const Json& j) {
  auto c = j.find("cooldowns");
  if (c == j.end() || !c->is_object()) return;
  UI_Game* hud = 界面();
  if (!hud) {
    场景进度::缺少对象("UI_Game", "cooldowns");
    return;
  }
  恢复一个(*c, "mount", hud->坐骑进入CD, hud->坐骑CD时间, true);
  恢复一个(*c, "airdrop", hud->空投进入CD, hud->空投CD时间, false);
  恢复一个(*c, "catapult", hud->投石车进入CD, hud->投石车CD时间, false);
}

const bool 已注册 = 场景进度::注册({"ui", 30, 收集, 恢复, false});
// Reading the story alone is nothing to continue: it goes along with what else is written.
const bool 对话已注册 = 场景进度::注册({"story", 30, 收集对话, 恢复对话, false});
}  // namespace
