/*
 * Takes a snapshot of the running game for the bot: the hero, what the base offers, the
 * battlefield and the HUD. look() starts from an empty Sight and hands it to four passes, which
 * fill it from the world's components, the game's global flags and the UI nodes found by path.
 * Planner and Milestones then work from that one Sight. No pass keeps anything between looks, so
 * comparing one moment with the next is left to the caller.
 */
#include "app/sim/autoplay/Sight.h"

#include <algorithm>
#include <charconv>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "economy/地块.h"
#include "economy/地块控制.h"
#include "economy/地块触发器.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "economy/新手资源.h"
#include "economy/造兵控制.h"
#include "economy/造兵触发器.h"
#include "economy/野外采集资源.h"
#include "economy/金钱.h"
#include "economy/食物.h"
#include "input/新手引导箭头.h"
#include "platform/physics/Collider.h"
#include "platform/reflect/Reflect.h"
#include "platform/scene/World.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/UIPanel.h"
#include "siege/空投.h"
#include "units/友方人工智能.h"
#include "units/士兵.h"
#include "units/开战点触发.h"
#include "units/敌方人工智能.h"
#include "units/敌方兵营.h"

namespace autoplay {
namespace {
using engine::GameObject;
using engine::World;

// The stage gate arrives with the stages; it is found by its type's name, so the bot plays
// scenes with and without it.
constexpr const char* GATE_TYPE = "小关卡触发";

// The general cards in the order the selection screen lists them.
constexpr const char* CARDS[] = {"张飞", "关羽", "赵云", "典韦", "徐晃",
                                 "张辽", "黄盖", "周瑜", "吕蒙"};

// Pop-up buttons that close a pop-up without asking for anything.
constexpr const char* CLOSERS[] = {"UI_Game/关闭1", "UI_Game/关闭2", "UI_Game/关闭3",
                                   "剧情对话/对话结束按钮"};

engine::ui::GObject* ui(const std::string& path) {
  return engine::ui::GRoot::inst().findChildByPath(path);
}

// A path that finds no node counts as hidden, so callers can ask about screens that are not
// loaded.
bool shown(const std::string& path) {
  engine::ui::GObject* node = ui(path);
  return node && node->visibleInTree();
}

// Reads the leading digits only: "120/200" gives 120. A missing node, empty text, text that starts
// with anything but a number, or a value too large for int gives the fallback.
int number(const std::string& path, int fallback) {
  engine::ui::GObject* node = ui(path);
  if (!node) return fallback;
  std::string text = node->text();
  int v = fallback;
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  return ec == std::errc() ? v : fallback;
}

// Gives -1 when the node, its component side or the controller is missing, so a test against page
// 0 or 1 fails then.
int page(engine::ui::GObject* node, const char* controller) {
  engine::ui::GComponent* com = node ? node->asCom() : nullptr;
  engine::ui::Controller* c = com ? com->getController(controller) : nullptr;
  return c ? c->selectedIndex() : -1;
}

bool alive(const GameObject& o) {
  const 士兵* s = o.getComponent<士兵>();
  return s && s->生命值 > 0;
}

// The search starts at the parent, and the nearest ancestor that carries a building wins.
建筑* buildingAbove(GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent()) {
    if (auto* b = p->getComponent<建筑>()) return b;
  }
  return nullptr;
}

/// A reference field of a component known only by its type's name, read through the field
/// table as the object path it dumps to.
GameObject* referenced(const engine::Component& c, const char* field) {
  const engine::FieldInfo* f = c.type().field(field);
  if (!f) return nullptr;
  engine::Json v = f->dump(c);
  // Null covers three cases alike: no such field, a dump that is no string, and a path that finds
  // no object.
  return v.is_string() ? World::get().find(v.get<std::string>()) : nullptr;
}

int intField(const engine::Component& c, const char* field) {
  const engine::FieldInfo* f = c.type().field(field);
  if (!f) return 0;
  engine::Json v = f->dump(c);
  return v.is_number() ? v.get<int>() : 0;
}

void lookAtHero(Sight& s) {
  GameObject* hero = World::get().findWithTag("Player");
  s.heroShown = hero != nullptr;
  // The rest keeps its defaults; Planner::next waits on heroShown before it reads any of it.
  if (!hero) return;
  s.hero = hero->position();
  if (const 士兵* unit = hero->getComponent<士兵>()) {
    s.heroAlive = unit->生命值 > 0;
    s.reach = unit->攻击距离;
    s.gold = unit->金币;
    s.food = unit->食物;
  }
  // The counters are what a player reads; the unit's values stand in when the HUD is gone.
  s.gold = number("UI_Game/金票数量文本", s.gold);
  s.food = number("UI_Game/银票数量文本", s.food);
  s.goldCap = GameGlobal::金币最大值;
  s.foodCap = GameGlobal::食物最大值;
  if (shown("UI_Game/新手引导/新手引导文本")) s.hint = ui("UI_Game/新手引导/新手引导文本")->text();
  World::get().forEachObjectOfType<新手引导箭头>([&](新手引导箭头* a) {
    // Should several root arrows have a target, the last one visited wins.
    if (a->isRoot && a->target.get()) s.arrowTarget = a->target;
  });
}

void lookAtEconomy(Sight& s) {
  for (建筑* b : World::get().findObjectsOfType<建筑>()) {
    s.buildings.push_back({b->gameObject().name, b->当前等级, b->生成士兵名称});
  }
  for (建筑触发器* t : World::get().findObjectsOfType<建筑触发器>()) {
    建筑* b = buildingAbove(t->gameObject());
    if (!b || !(t->吸金币 || t->吸食物)) continue;
    SeenSpot spot;
    spot.object = t->gameObject().ref();
    spot.at = t->gameObject().position();
    spot.building = b->gameObject().name;
    spot.kind = b->_建筑类型;
    spot.level = b->当前等级;
    // A trigger that takes both resources is listed as a gold spot, and what is left is counted in
    // gold.
    spot.gold = t->吸金币;
    // What is still to be paid: with 50 asked and 20 paid in, 30 is left.
    spot.left = t->最大值 - (t->吸金币 ? t->金币 : t->食物);
    spot.needsGeneral = b->_建筑类型 == 建筑类型::步兵兵营 && b->生成士兵名称.empty();
    s.spots.push_back(spot);
  }
  // A plot for sale is one more gold spot: more ground, more trees.
  for (地块控制* point : World::get().findObjectsOfType<地块控制>()) {
    地块触发器* t = point->_地块触发器.get();
    地块* plot = point->_地块.get();
    if (!t || !plot || plot->默认开启 || point->锁定() || !t->gameObject().activeInHierarchy()) {
      continue;
    }
    SeenSpot spot;
    spot.object = t->gameObject().ref();
    spot.at = t->gameObject().position();
    spot.building = plot->gameObject().name;
    // A price of 0 still counts as 1, so the plot adds something to the total Planner::economy
    // gathers for.
    spot.left = std::max(1, plot->金币需求);
    s.spots.push_back(spot);
  }
  for (造兵触发器* t : World::get().findObjectsOfType<造兵触发器>()) {
    GameObject* parent = t->gameObject().parent();
    造兵控制* c = parent ? parent->getComponent<造兵控制>() : nullptr;
    建筑* b = buildingAbove(t->gameObject());
    // A building at level 0 is not raised yet, so its trigger is no store to feed.
    if (!c || !b || b->当前等级 <= 0) continue;
    // Filled by position: the five numbers at the end must follow SeenStore's field order, and as
    // a swap of two would still compile, wants() would just give wrong amounts.
    s.stores.push_back({t->gameObject().ref(), t->gameObject().position(), b->gameObject().name,
                        t->食物, t->最大值, c->每个兵需要食物数量, c->当前存在士兵数,
                        c->最大造兵数()});
  }
  for (野外采集资源* r : World::get().findObjectsOfType<野外采集资源>()) {
    GameObject* look = r->原始模型.get();
    // A resource with no model set is not taken for spent.
    if (look && !look->activeInHierarchy()) continue;  // spent
    if (auto* box = r->gameObject().getComponent<engine::BoxCollider>(); box && !box->enabled()) {
      continue;
    }
    // A field only gatherers work (a farm's wheat) drops nothing for the hero.
    if (r->掉落资源.path.empty()) continue;
    SeenSource src;
    src.object = r->gameObject().ref();
    src.at = r->gameObject().position();
    // Gold is the default: any drop whose path lacks the word for food counts as gold.
    src.gold = r->掉落资源.path.find("食物") == std::string::npos;
    src.tutorial = r->gameObject().getComponent<新手资源>() != nullptr;
    s.sources.push_back(src);
  }
  World::get().forEachObjectOfType<金钱>([&](金钱* m) {
    if (m->数值 > 0) s.pickups.push_back({m->gameObject().position(), true});
  });
  World::get().forEachObjectOfType<食物>([&](食物* f) {
    s.pickups.push_back({f->gameObject().position(), false});
  });
}

void lookAtBattle(Sight& s) {
  World::get().forEachObjectOfType<敌方人工智能>([&](敌方人工智能* e) {
    // The dead are left out, since Planner weighs the number of friends against the size of this
    // list.
    if (alive(e->gameObject())) s.enemies.push_back(e->gameObject().position());
  });
  World::get().forEachObjectOfType<友方人工智能>([&](友方人工智能* f) {
    if (alive(f->gameObject())) ++s.friends;
  });
  World::get().forEachObjectOfType<开战点触发>(
      [&](开战点触发* z) { s.battleLines.push_back(z->gameObject().position()); });
  World::get().forEachObjectOfType<敌方兵营>([&](敌方兵营* b) {
    // The barracks counts as open while its progress bar is active; without a bar it stays closed.
    GameObject* bar = b->_资源进度条 ? &b->_资源进度条->gameObject() : nullptr;
    s.barracks.push_back({b->gameObject().ref(), b->gameObject().position(), b->已占领,
                          bar && bar->activeInHierarchy()});
  });
  // Where the type is not registered the gate list stays empty, and Planner's gate rule does
  // nothing.
  if (const engine::TypeInfo* gate = engine::TypeRegistry::find(GATE_TYPE)) {
    for (engine::Component* c : World::get().findComponents(*gate)) {
      SeenGate g;
      g.object = c->gameObject().ref();
      g.at = c->gameObject().position();
      if (auto* box = c->gameObject().getComponent<engine::BoxCollider>()) {
        g.at += box->center;
        // Planner tests the distance from the centre on each axis, hence half the size: a box 6
        // wide reaches 3 to either side.
        g.half = box->size * 0.5f;
      }
      // The gate is open when its effect node field leads to an object that can be found.
      g.open = referenced(*c, "特效节点") != nullptr;
      g.stage = intField(*c, "初始关卡索引");
      s.gates.push_back(g);
    }
  }
  s.inBattle = GameGlobal::战斗中;
  // Both the initialiser and an active aim area are needed; otherwise aiming keeps its default.
  if (GameInit* init = GameInit::Ptr.get()) {
    if (GameObject* area = init->aimArea.get(); area && area->activeInHierarchy()) {
      s.aiming = true;
      s.aimArea = area->position();
    }
  }
}

void lookAtHud(Sight& s) {
  s.battleButton = shown(BATTLE_BUTTON);
  engine::ui::GObject* hud = ui("UI_Game");
  s.choosingGeneral = page(hud, "c2") == 1;
  if (s.choosingGeneral) {
    for (const char* card : CARDS) {
      engine::ui::GObject* node = ui(std::string("UI_Game/") + card);
      // Page 0 of a card is an unlocked general.
      if (page(node, "c1") == 0 && shown(std::string("UI_Game/") + card + "/选择按钮")) {
        s.choosable.emplace_back(card);
      }
    }
  }
  s.recruitOffer = shown(RECRUIT_BUTTON);
  // Order matters here: Planner::next presses only the front entry, then looks again.
  for (const char* closer : CLOSERS) {
    if (shown(closer)) s.closable.emplace_back(closer);
  }
  // Added last, so any other pop-up on show is closed before the recruitment offer.
  if (shown("UI_Game/关闭招募")) s.closable.emplace_back("UI_Game/关闭招募");
  s.airdropOffer = shown(std::string(AIRDROP_BUTTON) + "/可用标识");
  // The better claim first: with adverts to be had it pays more.
  for (const char* claim : {"UI_Game/高级领取", "UI_Game/正常领取"}) {
    // The first one shown is kept, because a claim already set blocks the next.
    if (s.claim.empty() && shown(claim)) s.claim = claim;
  }
  s.inBase = GameGlobal::基地区域;
  s.mountOffer = shown(MOUNT_BUTTON) && !GameGlobal::骑马;
  World::get().forEachObjectOfType<空投>([&](空投* c) {
    if (c->gameObject().activeInHierarchy()) s.crates.push_back(c->gameObject().position());
  });
}
}  // namespace

// Food worth bringing: the lesser of the free room and what the missing soldiers cost beyond the
// stock. With cap 10, food 4, 3 of 5 soldiers and 4 food each, room is 6 and useful is 2 * 4 - 4 =
// 4, so it wants 4. A full store or a full barracks gives 0, and Planner::economy passes it by.
int SeenStore::wants() const {
  int room = std::max(0, cap - food);
  int useful = std::max(0, (maxSoldiers - soldiers) * perSoldier - food);
  return std::min(room, useful);
}

Sight look() {
  Sight s;
  s.scene = World::get().sceneName();
  lookAtHero(s);
  lookAtEconomy(s);
  lookAtBattle(s);
  lookAtHud(s);
  return s;
}

}  // namespace autoplay
