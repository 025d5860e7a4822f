#pragma once
// Start-up of every playable scene: translation strings, the player record, the music
// source and the design tables on creation; minimap markers and the catapult's cameras
// and aiming area before the first frame.
#include "platform/input/Joystick.h"
#include "platform/reflect/Reflect.h"
#include "platform/render/Camera.h"

class GameInit : public engine::Component {
  ENGINE_COMPONENT(GameInit)
 public:
  /// The start-up component created last.
  static inline engine::Ref<GameInit> Ptr;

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

  /// Hides the shot-follow camera 2 s from now.
  void 隐藏追踪摄像头();

 private:
  void 隐藏炮弹摄像头();
  void 读取玩家数据();
};
