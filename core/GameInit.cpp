#include "core/GameInit.h"

#include "core/GameGlobal.h"
#include "core/common/ConfigParser.h"
#include "core/场景进度.h"
#include "core/游戏语言.h"
#include "platform/log/Log.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

using engine::Log;

ENGINE_REGISTER(GameInit, engine::Component) {
  ENGINE_FIELDS(t, 投石车, aimArea, joystickCtrl, aimCamera, followCamera, 新手金币, 新手食物,
                主城资源进度条, 兵营资源进度条, 食物放置区, 开战区);
  // 隐藏追踪摄像头 passes this same string to invoke, so rename both together.
  t.callable("隐藏炮弹摄像头", &GameInit::隐藏炮弹摄像头);
}

namespace {
const char* const PLAYER_DATA_KEY = "PlayerData";
const char* const BAD_RECORD_KEY = "PlayerData.bad";
}  // namespace

void GameInit::onCreate() {
  Ptr = this;
  // The translation of the language chosen; Chinese needs none, its texts are the keys.
  游戏语言::安装();
  读取玩家数据();
  if (engine::GameObject* music = engine::World::get().find("背景音乐")) {
    GameGlobal::_backAudio = music->getComponent<engine::AudioSource>();
    // The settings' music switch silences it; a video's mute and unmute leave that alone.
    if (auto* source = GameGlobal::_backAudio.get())
      source->setChannel(engine::AudioChannel::Music);
  }
  Common::ConfigParser::LoadAll();
  场景进度::场景开始();
}

void GameInit::onUpdate() {
  // Play seconds, so a paused game (a video) neither counts toward nor forces a save.
  场景进度::每帧(engine::Time::deltaTime());
}

void GameInit::读取玩家数据() {
  // Read again: another window may have saved since this one opened the store, and a
  // record read only at start would be saved back over it.
  engine::KeyValueStore::reload();
  auto stored = engine::KeyValueStore::getString(PLAYER_DATA_KEY);
  if (stored) {
    Log::info("存在PlayerData");
    std::vector<std::string> badFields;
    if (auto record = PlayerData::fromStoredText(*stored, &badFields)) {
      GameGlobal::当前角色 = *record;
      if (badFields.empty()) return;
      // Damaged values took their defaults; the original text is kept for whoever looks.
      std::string names;
      for (const auto& f : badFields) names += (names.empty() ? "" : ", ") + f;
      Log::error("PlayerData的字段有误(" + names + "), 已用默认值, 原文另存为 " +
                 std::string(BAD_RECORD_KEY));
      engine::KeyValueStore::setString(BAD_RECORD_KEY, *stored);
      GameGlobal::Save();
      return;
    }
    // Keep the unreadable text so nothing of the player's is lost, then start afresh.
    Log::error("PlayerData无法读取, 已另存为 " + std::string(BAD_RECORD_KEY) + ", 使用新的记录");
    engine::KeyValueStore::setString(BAD_RECORD_KEY, *stored);
    GameGlobal::当前角色 = PlayerData{};
  } else {
    Log::info("不存在PlayerData");
  }
  GameGlobal::当前角色.Init();
  Log::info("GameGlobal.当前角色.Init()");
  GameGlobal::Save();
}

void GameInit::onStart() {
  // Has to run before the next line: the plots' calls to 小地图标记 set GameGlobal::小地图, and until then
  // there is no root to hide.
  布置小地图.emit();
  if (auto* minimap = GameGlobal::小地图.get()) minimap->setActive(false);
  if (auto* cam = aimCamera.get()) cam->gameObject().setActive(false);
  if (auto* cam = followCamera.get()) cam->gameObject().setActive(false);
  if (auto* area = aimArea.get()) area->setActive(false);
}

engine::GameObject* GameInit::小地图标记(const std::string& 地块名) {
  engine::GameObject* marker = engine::World::get().find("小地图" + 地块名);
  if (!marker) return nullptr;
  if (!GameGlobal::小地图) GameGlobal::小地图 = marker->parent();
  marker->setActive(false);
  return marker;
}

void GameInit::隐藏追踪摄像头() {
  invoke("隐藏炮弹摄像头", 2.0);
}

void GameInit::隐藏炮弹摄像头() {
  // The camera may be gone when the delay ends, so the reference is resolved here and tested.
  if (auto* cam = followCamera.get()) cam->gameObject().setActive(false);
}
