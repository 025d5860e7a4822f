#include "ui/目标引导.h"

#include <limits>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/造兵控制.h"
#include "economy/造兵触发器.h"
#include "economy/野外采集资源.h"
#include "input/新手引导箭头.h"
#include "platform/physics/Collider.h"
#include "platform/scene/World.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPanel.h"
#include "siege/小关卡触发.h"
#include "ui/UI_Game.h"
#include "ui/横幅提示.h"
#include "units/Hero.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/开战点触发.h"
#include "units/敌方人工智能.h"
#include "units/敌方兵营.h"

using engine::GameObject;
using engine::World;

ENGINE_REGISTER(目标引导, engine::Component) {
  t.computed("提示", [](const 目标引导& g) { return g.已显示_; });
}

// [SECTION] What the scene offers

namespace {
// The hints, keys of the strings table.
constexpr const char* 采集令牌 = "砍树采石获得令牌";
constexpr const char* 采集粮食 = "收割农田获得粮食";
constexpr const char* 去建设 = "前去建设";
constexpr const char* 去送粮 = "把粮食送进兵营";
constexpr const char* 去开战 = "兵力已足，去开战";
constexpr const char* 去战斗 = "消灭敌军";
constexpr const char* 去占领 = "占领敌方兵营";
constexpr const char* 去城门 = "穿过城门";

bool 显示中(const GameObject* o) {
  return o && o->activeInHierarchy();
}

/// The nearest of the candidates fn offers: fn(visit) calls visit(object) for each.
template <class F>
GameObject* 最近(const glm::vec3& from, F&& fn) {
  GameObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  fn([&](GameObject& o) {
    float d = glm::distance(from, o.position());
    if (d < bestDistance) {
      best = &o;
      bestDistance = d;
    }
  });
  return best;
}

建筑* 所属建筑(GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent()) {
    if (auto* b = p->getComponent<建筑>()) return b;
  }
  return nullptr;
}

bool 产粮(const 野外采集资源& r) {
  return r.掉落资源.path.find("食物") != std::string::npos;
}

/// A field resource the hero can harvest now, of the kind asked for (food or gold).
bool 可采集(野外采集资源& r, bool 粮食) {
  if (r.掉落资源.empty() || r._掉落类型 == 野外采集资源::掉落类型::NullType) return false;
  if (产粮(r) != 粮食) return false;
  auto* box = r.getComponent<engine::BoxCollider>();
  return box && box->enabled();
}

GameObject* 最近资源(const glm::vec3& from, bool 粮食) {
  return 最近(from, [&](auto visit) {
    World::get().forEachObjectOfType<野外采集资源>([&](野外采集资源* r) {
      if (可采集(*r, 粮食)) visit(r->gameObject());
    });
  });
}

/// What is left to pay on an open build spot, and in which goods; 0 when it takes nothing.
int 待付(const 建筑触发器& t, bool& 金币) {
  金币 = t.吸金币;
  if (t.吸金币) return t.最大值 - t.金币;
  if (t.吸食物) return t.最大值 - t.食物;
  return 0;
}

/// The spot to pay into: the nearest one the load pays off, else, with a load at its cap
/// (no more can be gathered), the nearest one that takes part of it.
GameObject* 可建设点(const 士兵& body, const glm::vec3& from) {
  auto pick = [&](bool 付清) {
    return 最近(from, [&](auto visit) {
      World::get().forEachObjectOfType<建筑触发器>([&](建筑触发器* t) {
        bool 金币 = false;
        int left = 待付(*t, 金币);
        if (left <= 0 || !所属建筑(t->gameObject())) return;
        int carried = 金币 ? body.金币 : body.食物;
        int cap = 金币 ? GameGlobal::金币最大值 : GameGlobal::食物最大值;
        if (付清 ? carried >= left : carried >= cap) visit(t->gameObject());
      });
    });
  };
  GameObject* spot = pick(true);
  return spot ? spot : pick(false);
}

struct 兵营粮仓 {
  GameObject* 空仓 = nullptr;  ///< the nearest built barracks short of one soldier's food
};

兵营粮仓 看粮仓(const glm::vec3& from) {
  兵营粮仓 out;
  out.空仓 = 最近(from, [&](auto visit) {
    World::get().forEachObjectOfType<造兵触发器>([&](造兵触发器* t) {
      GameObject* parent = t->gameObject().parent();
      造兵控制* c = parent ? parent->getComponent<造兵控制>() : nullptr;
      建筑* b = c ? c->_建筑.get() : nullptr;
      if (!c || !b || b->当前等级 <= 0 || t->最大值 <= 0) return;
      if (t->食物 >= c->每个兵需要食物数量 || c->当前存在士兵数 >= c->最大造兵数()) return;
      visit(t->gameObject());
    });
  });
  return out;
}

/// Whether a pop-up or dialog covers the game: the HUD's general selection or one of its
/// pop-ups, a screen of its own (the story, the demolition dialog), or a GRoot pop-up.
bool 弹窗打开() {
  engine::ui::GRoot& root = engine::ui::GRoot::inst();
  if (root.hasAnyPopup()) return true;
  engine::ui::GComponent* hud = nullptr;
  if (UI_Game* game = UI_Game::Ptr.get()) hud = game->mainView();
  if (hud) {
    for (const char* name : {"弹窗", "c2"}) {
      engine::ui::Controller* c = hud->findController(name);
      if (c && c->selectedIndex() > 0) return true;
    }
  }
  engine::ui::GComponent* banner = nullptr;
  if (横幅提示* b = 横幅提示::Ptr.get()) {
    if (auto* panel = b->getComponent<engine::ui::UIPanel>()) banner = panel->ui();
  }
  for (const auto& child : root.children()) {
    if (child.get() == hud || child.get() == banner || !child->visible()) continue;
    return true;
  }
  return false;
}

// [SECTION] The tutorial and the road after it

引导目标 教程目标(const 士兵& body) {
  引导目标 goal{GameGlobal::新手引导提示(), GameGlobal::新手引导箭头目标()};
  // After the main city the hero holds no tokens and the barracks asks for some: he is
  // told where tokens come from before he is sent to pay.
  if (GameGlobal::新手引导当前步骤() != 2 || body.金币 > 0) return goal;
  GameObject* bar = goal.目标.get();
  建筑* barracks = bar ? 所属建筑(*bar) : nullptr;
  if (!barracks) return goal;
  bool owes = false;
  for (建筑触发器* t : World::get().findObjectsOfType<建筑触发器>()) {
    bool 金币 = false;
    if (所属建筑(t->gameObject()) == barracks && 待付(*t, 金币) > 0 && 金币) owes = true;
  }
  if (!owes) return goal;
  if (GameObject* tree = 最近资源(body.position(), false)) return {采集令牌, tree};
  return goal;
}

引导目标 战场目标(const glm::vec3& at) {
  if (GameGlobal::战斗中) {
    GameObject* enemy = 最近(at, [&](auto visit) {
      World::get().forEachObjectOfType<敌方人工智能>([&](敌方人工智能* e) {
        if (士兵::存活(&e->gameObject())) visit(e->gameObject());
      });
    });
    return {去战斗, enemy};
  }
  if (GameGlobal::敌人列表.empty()) {
    GameObject* barracks = 最近(at, [&](auto visit) {
      World::get().forEachObjectOfType<敌方兵营>([&](敌方兵营* b) {
        if (!b->已占领) visit(b->gameObject());
      });
    });
    if (barracks) return {去占领, barracks};
  }
  for (小关卡触发* gate : World::get().findObjectsOfType<小关卡触发>()) {
    if (gate->可通关()) return {去城门, &gate->gameObject()};
  }
  int enemies = 0, friends = 0;
  World::get().forEachObjectOfType<敌方人工智能>([&](敌方人工智能* e) {
    if (士兵::存活(&e->gameObject())) ++enemies;
  });
  World::get().forEachObjectOfType<友方人工智能>([&](友方人工智能* f) {
    if (士兵::存活(&f->gameObject())) ++friends;
  });
  if (enemies > 0 && friends >= enemies) {
    GameObject* line = 最近(at, [&](auto visit) {
      World::get().forEachObjectOfType<开战点触发>([&](开战点触发* z) { visit(z->gameObject()); });
    });
    if (line) return {去开战, line};
  }
  return {};
}

引导目标 基地目标(const 士兵& body) {
  const glm::vec3 at = body.position();
  兵营粮仓 store = 看粮仓(at);
  if (store.空仓 && body.食物 > 0) return {去送粮, store.空仓};
  if (GameObject* spot = 可建设点(body, at)) return {去建设, spot};
  // Food first when a barracks waits for it, else tokens; the other kind when the first
  // has nothing standing.
  bool food = store.空仓 != nullptr;
  if (GameObject* r = 最近资源(at, food)) return {food ? 采集粮食 : 采集令牌, r};
  if (GameObject* r = 最近资源(at, !food)) return {food ? 采集令牌 : 采集粮食, r};
  return {};
}
}  // namespace

// [SECTION] The guide

引导目标 目标引导::当前目标() {
  Hero* hero = Hero::Ptr.get();
  士兵* body = hero ? 士兵::of(&hero->gameObject()) : nullptr;
  // Hidden during a stage's interlude, with the hero. A scene that gives its hero no arrow
  // has no guidance, as it has no tutorial.
  if (!body || !hero->新手引导箭头 || !显示中(&hero->gameObject()) || 弹窗打开()) return {};
  if (!GameGlobal::当前角色.已完成新手引导) return 教程目标(*body);
  引导目标 goal = 战场目标(body->position());
  if (!goal.提示.empty()) return goal;
  return 基地目标(*body);
}

void 目标引导::onUpdate() {
  引导目标 goal = 当前目标();
  if (GameObject* target = goal.目标.get(); target && !显示中(target)) goal.目标 = {};
  显示(goal);
}

void 目标引导::显示(const 引导目标& goal) {
  if (Hero* hero = Hero::Ptr.get()) {
    if (GameObject* arrow = hero->新手引导箭头.get()) {
      auto* pointer = arrow->getComponent<新手引导箭头>();
      bool shown = goal.目标.get() != nullptr && !goal.提示.empty();
      if (pointer && shown && pointer->target != goal.目标) pointer->target = goal.目标;
      if (arrow->activeSelf() != shown) arrow->setActive(shown);
    }
  }
  UI_Game* game = UI_Game::Ptr.get();
  engine::ui::GComponent* hud = game ? game->mainView() : nullptr;
  engine::ui::GObject* box = hud ? hud->findChild("新手引导") : nullptr;
  engine::ui::GComponent* boxView = box ? box->asCom() : nullptr;
  engine::ui::GObject* text = boxView ? boxView->findChild("新手引导文本") : nullptr;
  if (!box || !text) return;
  if (goal.提示 != 已显示_ || text->text() != goal.提示) {
    text->setText(goal.提示);
    已显示_ = goal.提示;
  }
  text->setVisible(true);
  box->setVisible(!goal.提示.empty());
}
