#include "units/GameGlobalUnits.h"

#include <algorithm>

#include "core/GameGlobal.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "units/Hero.h"
#include "units/UnitSignals.h"
#include "units/士兵.h"
#include "units/敌方兵营.h"
#include "units/统计敌人数量.h"

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {
bool 存活(const Ref<GameObject>& entry) {
  return 士兵::存活(entry.get());
}

bool isUnder(const GameObject* o, const GameObject* ancestor) {
  for (; o; o = o->parent()) {
    if (o == ancestor) return true;
  }
  return false;
}

void 结束战斗() {
  GameGlobal::友方列表.clear();
  GameGlobal::投石车攻击 = false;
  GameGlobal::投石车目标位置.reset();
  GameGlobal::战斗中 = false;
}

engine::AudioSource* 跑步音效() {
  Hero* hero = Hero::Ptr.get();
  GameObject* node = hero ? hero->跑步音效节点.get() : nullptr;
  return node ? node->getComponent<engine::AudioSource>() : nullptr;
}

void 设置音量(float volume, bool mute) {
  if (auto* s = GameGlobal::_AudioSource.get()) s->setVolume(volume);
  if (auto* s = 跑步音效()) s->setVolume(volume);
  if (auto* s = GameGlobal::_backAudio.get()) s->setMute(mute);
  if (auto* s = GameGlobal::_AudioSource.get()) s->setMute(mute);
}
}  // namespace

void GameGlobalUnits::AudioMute() {
  设置音量(0, true);
}

void GameGlobalUnits::AudioPlay() {
  设置音量(1, false);
}

void GameGlobalUnits::刷新主角装备() {
  GameObject* player = World::get().findWithTag("Player");
  if (!player) {
    engine::Log::error("刷新主角装备: no object tagged Player");
    return;
  }
  if (士兵* s = 士兵::of(player))
    s->刷新装备(GameGlobal::主城等级, GameGlobal::武器库等级, GameGlobal::马厩等级);
  else
    engine::Log::error("刷新主角装备: " + player->name + " 没有士兵");
}

void GameGlobalUnits::检测战斗() {
  if (!GameGlobal::战斗中) return;
  GameGlobal::节点列表& 敌人列表 = GameGlobal::敌人列表;
  const GameGlobal::节点列表& 友方列表 = GameGlobal::友方列表;
  // Both sides are judged before anything changes.
  bool enemiesGone = std::none_of(敌人列表.begin(), 敌人列表.end(), 存活);
  bool friendsGone = std::none_of(友方列表.begin(), 友方列表.end(), 存活);
  if (enemiesGone) {
    GameObject* camp = nullptr;
    for (auto& e : 敌人列表) {
      if (e) {
        camp = e->parent();
        break;
      }
    }
    if (camp) {
      World::get().destroy(camp);
      // The camp's units go with it; leaving their entries would keep the enemy barracks,
      // which count raw entries, blocked for good.
      std::erase_if(敌人列表,
                    [camp](const Ref<GameObject>& e) { return e && isUnder(e.get(), camp); });
    }
    结束战斗();
  }
  if (friendsGone) {
    // Counted before they withdraw, which fills their health again.
    int standing = static_cast<int>(std::count_if(敌人列表.begin(), 敌人列表.end(), 存活));
    auto enemies = 敌人列表;
    for (auto& e : enemies) {
      if (GameObject* o = e.get()) o->sendMessageUpwards("撤回初始位置");
    }
    结束战斗();
    // A battle where both sides fell destroyed the camp: that is a win.
    if (!enemiesGone) UnitSignals::战斗结束.emit(false, standing);
  }
  if (enemiesGone) UnitSignals::战斗结束.emit(true, 0);
}

// Both asked every frame by the stage gates: walked in place, with no list to build.
int GameGlobalUnits::怪物总数() {
  int total = 0;
  World::get().forEachObjectOfType<统计敌人数量>(
      [&](const 统计敌人数量* camp) { total += camp->敌人数量(); });
  return total;
}

bool GameGlobalUnits::敌方兵营全部占领() {
  bool all = true;
  World::get().forEachObjectOfType<敌方兵营>([&](const 敌方兵营* b) { all = all && b->已占领; });
  return all;
}
