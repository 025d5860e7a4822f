#include "economy/标牌布局.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/等级控制.h"
#include "economy/资源进度条.h"
#include "input/新手引导箭头.h"
#include "platform/input/CameraRay.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPanel.h"

namespace 标牌布局 {
namespace {

constexpr glm::vec2 DESIGN{750.0f, 1624.0f};
constexpr float 间隙 = 6.0f;  ///< design pixels kept between two labels

glm::vec2 屏幕尺寸() {
  return engine::ui::GRoot::inst().fit().screenSize;
}

bool 投影(glm::vec3 world, glm::vec2& design) {
  auto at = engine::screenPointOf(engine::Camera::main(), world, 屏幕尺寸());
  if (!at) return false;
  design = engine::ui::GRoot::inst().screenToDesign(*at);
  return true;
}

/// A standing figure's box on the screen: from its feet to above its head.
bool 人物框(const engine::GameObject& o, float 高, 框& out) {
  glm::vec2 feet, head;
  if (!投影(o.position(), feet) || !投影(o.position() + glm::vec3(0, 高, 0), head)) return false;
  const float half = std::max(24.0f, (feet.y - head.y) * 0.35f);
  out = {{feet.x - half, head.y}, {feet.x + half, feet.y}};
  return true;
}

struct 候选 {
  engine::ui::UIPanel* panel;
  bool 锁;             ///< a lock label, shown after every plate has its place
  float 距离;          ///< from the hero, world units
  bool 有用 = true;    ///< a lock label of the main city's next level
  std::size_t 序 = 0;  ///< the order found in, which settles ties as a stable sort would
};

}  // namespace

bool 屏幕框(const engine::ui::UIPanel& panel, 框& out) {
  const engine::ui::GComponent* tree = panel.ui();
  const engine::Camera* camera = engine::Camera::main();
  if (!tree || !camera || panel.pixelsPerUnit <= 0) return false;
  const glm::vec3 centre = panel.gameObject().position();
  glm::vec2 c, side;
  // Panels face the camera: one world unit along the camera's right gives the scale there.
  if (!投影(centre, c) || !投影(centre + camera->gameObject().right(), side)) return false;
  const float perUnit = glm::length(side - c);
  const glm::vec2 half = tree->size() / panel.pixelsPerUnit * perUnit * 0.5f;
  out = {c - half, c + half};
  return true;
}

void 界面框(std::vector<框>& out) {
  for (const auto& tree : engine::ui::GRoot::inst().children()) {
    if (!tree->visible()) continue;
    const engine::ui::GComponent* com = tree->asCom();
    if (!com) continue;
    for (const auto& child : com->children()) {
      if (!child->visible() || child->alpha() <= 0) continue;
      const glm::vec2 p = tree->position() + child->position();
      const glm::vec2 s = child->size();
      // A backdrop over the whole screen belongs to a pop-up, which hides the world anyway.
      if (s.x * s.y <= 0 || s.x * s.y > DESIGN.x * DESIGN.y * 0.5f) continue;
      out.push_back({p, p + s});
    }
  }
}

std::vector<engine::ui::UIPanel*> 标牌() {
  std::vector<engine::ui::UIPanel*> out;
  for (资源进度条* bar : engine::World::get().findObjectsOfType<资源进度条>()) {
    if (auto* panel = bar->getComponent<engine::ui::UIPanel>(); panel && panel->shownInWorld())
      out.push_back(panel);
  }
  for (等级控制* level : engine::World::get().findObjectsOfType<等级控制>()) {
    if (auto* panel = level->解锁需求显示.get(); panel && panel->shownInWorld())
      out.push_back(panel);
  }
  return out;
}

void 每帧排布() {
  static long 上次 = -1;
  if (engine::Time::frameCount() == 上次) return;
  上次 = engine::Time::frameCount();
  engine::World& world = engine::World::get();
  engine::GameObject* hero = world.find("主角");
  const glm::vec3 heroAt = hero ? hero->position() : glm::vec3(0.0f);
  const int 主城 = GameGlobal::主城等级;

  // Kept from frame to frame and only cleared, so that a frame allocates nothing.
  static std::vector<候选> all;
  static std::vector<框> taken;
  all.clear();
  taken.clear();
  auto add = [&](engine::ui::UIPanel* panel, bool lock, bool useful) {
    if (!panel || panel->mode != engine::ui::UIPanelMode::World) return;
    panel->laidAside = false;
    if (!panel->shownInWorld()) return;
    all.push_back(
        {panel, lock, glm::distance(panel->gameObject().position(), heroAt), useful, all.size()});
  };
  world.forEachObjectOfType<资源进度条>(
      [&](资源进度条* bar) { add(bar->getComponent<engine::ui::UIPanel>(), false, true); });
  world.forEachObjectOfType<等级控制>(
      [&](等级控制* level) { add(level->解锁需求显示.get(), true, level->前置等级 <= 主城 + 1); });
  // A stable sort would take a buffer from the heap every frame.
  std::sort(all.begin(), all.end(), [](const 候选& a, const 候选& b) {
    if (a.锁 != b.锁) return !a.锁;
    return a.距离 != b.距离 ? a.距离 < b.距离 : a.序 < b.序;
  });

  界面框(taken);
  框 figure;
  if (hero && 人物框(*hero, 1.9f, figure)) taken.push_back(figure);
  world.forEachObjectOfType<新手引导箭头>([&](新手引导箭头* arrow) {
    if (arrow->isRoot && 人物框(arrow->gameObject(), 1.5f, figure)) taken.push_back(figure);
  });
  for (const 候选& c : all) {
    框 box;
    bool keep = c.有用 && 屏幕框(*c.panel, box);
    if (keep) {
      框 padded{box.min - 间隙, box.max + 间隙};
      keep = std::none_of(taken.begin(), taken.end(), [&](const 框& t) { return t.相交(padded); });
    }
    // Off the screen it covers nothing; it keeps its place for when it comes in.
    if (keep) taken.push_back(box);
    c.panel->laidAside = !keep;
  }
}

}  // namespace 标牌布局
