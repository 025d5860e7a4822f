#pragma once
// Start-up of every playable scene: translation strings, the player record, the music
// source and the design tables on creation; minimap markers and the catapult's cameras
// and aiming area before the first frame.
#include <string>

#include "platform/input/Joystick.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"
#include "platform/scene/Signal.h"

class GameInit : public engine::Component {
  ENGINE_COMPONENT(GameInit)
 public:
  /// The start-up component created last.
  static inline engine::Ref<GameInit> Ptr;
  /// Emitted before the start-up's first frame, before it hides the minimap: every land
  /// plot listening takes its marker through 小地图标记.
  static inline engine::Signal<> 布置小地图;

  engine::Ref<engine::GameObject> 投石车;  ///< the catapult an aim release launches
  engine::Ref<engine::GameObject> aimArea;
  engine::Ref<engine::Joystick> joystickCtrl;
  engine::Ref<engine::Camera> aimCamera;
  engine::Ref<engine::Camera> followCamera;
  engine::Ref<engine::GameObject> 新手金币;
  engine::Ref<engine::GameObject> 新手食物;
  engine::Ref<engine::GameObject> 主城资源进度条;
  engine::Ref<engine::GameObject> 兵营资源进度条;
  engine::Ref<engine::GameObject> 食物放置区;
  engine::Ref<engine::GameObject> 开战区;

  void onCreate() override;
  void onStart() override;
  /// The scene's progress: saves asked for and the periodic one.
  void onUpdate() override;

  /// Hides the shot-follow camera 2 s from now.
  void 隐藏追踪摄像头();

  /// A plot's minimap marker (the object "小地图" + the plot's name), hidden; the first
  /// marker found also names the minimap root (GameGlobal::小地图). Null when there is none.
  static engine::GameObject* 小地图标记(const std::string& 地块名);

 private:
  void 隐藏炮弹摄像头();
  void 读取玩家数据();
};
