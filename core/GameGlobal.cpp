// GameGlobal's plain operations: sound, saving, the scene reset, the demolition dialog and
// the tutorial's bookkeeping.
#include "core/GameGlobal.h"

#include <algorithm>
#include <string>
#include <tuple>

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
// Taken from the array type, so the bounds check and both tables below follow its size; a longer
// array leaves their new entries null until filled.
constexpr int 步骤数 = static_cast<int>(std::tuple_size_v<GameGlobal::引导步骤>);
}  // namespace

void GameGlobal::播放音效(const engine::AssetPath& temp) {
  engine::AudioSource* source = _AudioSource.get();
  if (!source || temp.empty()) return;
  source->playOneShot(temp);
}

void GameGlobal::Save() {
  // Writes 当前角色 alone; the ticks in 新手引导步骤列表 are a separate field and are not stored by this.
  engine::KeyValueStore::setString(PLAYER_DATA_KEY, 当前角色.toStoredText());
}

void GameGlobal::重置场景信息() {
  清空注册表.emit();
  resetSceneFields();
}

void GameGlobal::打开拆除建筑界面() {
  engine::SceneLoader::instantiate("Prefab/UI/拆除建筑界面");
}

void GameGlobal::新手引导下一步(int 已完成步骤) {
  // Checked before the cast below, which would turn -1 into a huge index.
  if (已完成步骤 < 0 || 已完成步骤 >= 步骤数) {
    engine::Log::error("新手引导下一步: no step " + std::to_string(已完成步骤));
    return;
  }
  新手引导步骤列表[static_cast<std::size_t>(已完成步骤)] = true;
  // Steps may finish in any order; the record is marked and saved only once none is open, and a
  // repeated call after that saves again.
  if (std::all_of(新手引导步骤列表.begin(), 新手引导步骤列表.end(), [](bool b) { return b; })) {
    当前角色.已完成新手引导 = true;
    Save();
  }
  if (GameObject* player = World::get().findWithTag("Player")) {
    player->sendMessageUpwards("新手引导");
  }
}

int GameGlobal::新手引导当前步骤() {
  // The lowest open step wins, whatever was done later: with 0 and 2 done, this gives 1.
  for (int i = 0; i < 步骤数; ++i) {
    if (!新手引导步骤列表[static_cast<std::size_t>(i)]) return i;
  }
  return -1;
}

std::string GameGlobal::新手引导提示() {
  static const char* const HINTS[步骤数] = {"前往收集令牌", "建设主基地",       "选择武将建设兵营",
                                            "前往收集令牌", "放置令牌生产士兵", "带齐士兵后开战"};
  int step = 新手引导当前步骤();
  return step < 0 ? std::string() : std::string(HINTS[step]);
}

GameObject* GameGlobal::新手引导箭头目标() {
  int step = 新手引导当前步骤();
  GameInit* init = GameInit::Ptr.get();
  if (step < 0 || !init) return nullptr;
  // Entry i belongs to step i, in the same order as HINTS. The addresses point into init, hence
  // the null check first; the chosen reference is resolved only on return.
  const Ref<GameObject>* targets[步骤数] = {&init->新手金币,       &init->主城资源进度条,
                                            &init->兵营资源进度条, &init->新手食物,
                                            &init->食物放置区,     &init->开战区};
  return targets[step]->get();
}
