#include "core/GameGlobal.h"

#include <algorithm>

#include "core/GameInit.h"
#include "platform/assets/SceneLoader.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

using engine::GameObject;
using engine::Ref;
using engine::World;

namespace {
const char* const PLAYER_DATA_KEY = "PlayerData";
constexpr int 步骤数 = 6;

bool 存活(const Ref<GameObject>& entry) {
  GameObject* o = entry.get();
  float health = 0;
  auto& unitHealth = GameGlobal::hooks().单位生命值;
  return o && unitHealth && unitHealth(*o, health) && health > 0;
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
}  // namespace

GameHooks& GameGlobal::hooks() {
  static GameHooks h;
  return h;
}

void GameGlobal::播放音效(const engine::AssetPath& temp) {
  engine::AudioSource* source = _AudioSource.get();
  if (!source || temp.empty()) return;
  source->playOneShot(temp);
}

void GameGlobal::AudioMute() {
  if (auto* s = _AudioSource.get()) s->setVolume(0);
  if (auto& run = hooks().跑步音效) {
    if (auto* s = run()) s->setVolume(0);
  }
  if (auto* s = _backAudio.get()) s->setMute(true);
  if (auto* s = _AudioSource.get()) s->setMute(true);
}

void GameGlobal::AudioPlay() {
  if (auto* s = _AudioSource.get()) s->setVolume(1);
  if (auto& run = hooks().跑步音效) {
    if (auto* s = run()) s->setVolume(1);
  }
  if (auto* s = _backAudio.get()) s->setMute(false);
  if (auto* s = _AudioSource.get()) s->setMute(false);
}

void GameGlobal::Save() {
  engine::KeyValueStore::setString(PLAYER_DATA_KEY, 当前角色.toStoredText());
}

void GameGlobal::刷新主角装备() {
  GameObject* player = World::get().findWithTag("Player");
  if (!player) {
    engine::Log::error("刷新主角装备: no object tagged Player");
    return;
  }
  if (auto& refresh = hooks().刷新装备) refresh(*player, 主城等级, 武器库等级, 马厩等级);
}

void GameGlobal::检测战斗() {
  if (!战斗中) return;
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
    auto enemies = 敌人列表;
    for (auto& e : enemies) {
      if (GameObject* o = e.get()) o->sendMessageUpwards("撤回初始位置");
    }
    结束战斗();
  }
}

void GameGlobal::重置场景信息() {
  for (auto& clear : hooks().清空注册表) clear();
  武器库等级 = 0;
  马厩等级 = 0;
  骑马 = false;
  已生成马 = false;
  敌人列表.clear();
  友方列表.clear();
  投石车攻击 = false;
  投石车目标位置.reset();
  战斗中 = false;
  地块开启总数 = 1;
  小地图.reset();
  当前兵营.reset();
  当前建筑触发器.reset();
  _AudioSource.reset();
}

int GameGlobal::怪物总数() {
  return hooks().敌人数量合计 ? hooks().敌人数量合计() : 0;
}

bool GameGlobal::敌方兵营全部占领() {
  return hooks().全部兵营已占领 ? hooks().全部兵营已占领() : true;
}

void GameGlobal::打开拆除建筑界面() {
  engine::SceneLoader::instantiate("Prefab/UI/拆除建筑界面");
}

void GameGlobal::新手引导下一步(int 已完成步骤) {
  if (已完成步骤 < 0 || 已完成步骤 >= 步骤数) {
    engine::Log::error("新手引导下一步: no step " + std::to_string(已完成步骤));
    return;
  }
  新手引导步骤列表[static_cast<std::size_t>(已完成步骤)] = true;
  if (std::all_of(新手引导步骤列表.begin(), 新手引导步骤列表.end(), [](bool b) { return b; })) {
    当前角色.已完成新手引导 = true;
    Save();
  }
  if (GameObject* player = World::get().findWithTag("Player")) {
    player->sendMessageUpwards("新手引导");
  }
}

namespace {
int 第一个未完成步骤() {
  for (int i = 0; i < 步骤数; ++i) {
    if (!GameGlobal::新手引导步骤列表[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}
}  // namespace

std::string GameGlobal::新手引导提示() {
  static const char* const HINTS[步骤数] = {"前往收集令牌", "建设主基地",       "选择武将建设兵营",
                                            "前往收集令牌", "放置令牌生产士兵", "带齐士兵后开战"};
  int step = 第一个未完成步骤();
  return step < 0 ? std::string() : std::string(HINTS[step]);
}

GameObject* GameGlobal::新手引导箭头目标() {
  int step = 第一个未完成步骤();
  GameInit* init = GameInit::Ptr.get();
  if (step < 0 || !init) return nullptr;
  const Ref<GameObject>* targets[步骤数] = {&init->新手金币,       &init->主城资源进度条,
                                            &init->兵营资源进度条, &init->新手食物,
                                            &init->食物放置区,     &init->开战区};
  return targets[step]->get();
}
