#pragma once
// The game-wide record: static fields that every scene's components read and write, and the
// operations for sound, saving, the battle check, the scene reset and the tutorial. Fields
// take their initial values once per run and survive scene loads.
#include <array>
#include <functional>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"

/// Where subsystems built on the core plug in. Each is empty (does nothing, or counts as
/// nothing) until its subsystem registers.
struct GameHooks {
  /// Health of the unit on an object; false when the object carries no unit.
  std::function<bool(engine::GameObject&, float& health)> 单位生命值;
  /// Hands the three building levels to the hero's unit on that object.
  std::function<void(engine::GameObject& player, int 主城, int 武器库, int 马厩)> 刷新装备;
  /// Scene-bound registries (plots, buildings, attached plots) to empty on a scene reset.
  std::vector<std::function<void()>> 清空注册表;
  /// Summed by 怪物总数.
  std::function<int()> 敌人数量合计;
  /// Whether every enemy barracks of the scene is captured (true when there is none).
  std::function<bool()> 全部兵营已占领;
  /// Land plots of the scene and a way to give each its minimap node.
  std::function<std::vector<engine::GameObject*>()> 地块对象;
  std::function<void(engine::GameObject& plot, engine::GameObject* node)> 设置小地图节点;
  /// The audio source of the hero's run-sound node, if any.
  std::function<engine::AudioSource*()> 跑步音效;
};

class GameGlobal {
 public:
  static inline PlayerData 当前角色{};
  static inline int 主城等级 = 0;
  static inline int 武器库等级 = 0;
  static inline int 马厩等级 = 0;
  static inline bool 已生成马 = false;
  static inline bool 骑马 = false;
  static inline std::vector<engine::Ref<engine::GameObject>> 敌人列表;
  static inline std::vector<engine::Ref<engine::GameObject>> 友方列表;
  static inline bool 战斗中 = false;
  static inline int 地块开启总数 = 1;
  static inline bool 投石车攻击 = false;
  static inline engine::Ref<engine::GameObject> 投石车目标位置;
  static inline bool 基地区域 = true;
  static inline engine::Ref<engine::GameObject> 小地图;
  /// The building whose build or demolition spot the hero stands in (a 建筑).
  static inline engine::Ref<engine::Component> 当前兵营;
  /// The build-spot trigger the hero stands in (a 建筑触发器).
  static inline engine::Ref<engine::Component> 当前建筑触发器;
  static inline engine::Ref<engine::AudioSource> _AudioSource;
  static inline engine::Ref<engine::AudioSource> _backAudio;
  static inline int catapultDamage = 150;
  static inline bool 投石车已启动 = false;
  static inline glm::vec3 aimPosition{0.0f};
  static inline bool 开始空投 = false;
  static inline glm::vec3 空投位置{0.0f};
  static inline float playerSpeed = 15;
  static inline float rideSpeed = 20;
  static inline float upSpeed = 25;
  static inline float 敌人复活时间 = 30;
  static inline int 金币最大值 = 50;
  static inline int 食物最大值 = 100;
  static inline std::array<bool, 6> 新手引导步骤列表{};

  static GameHooks& hooks();

  static void 播放音效(const engine::AssetPath& temp);
  static void AudioMute();
  static void AudioPlay();
  static void Save();
  static void 刷新主角装备();
  static void 检测战斗();
  static void 重置场景信息();
  [[nodiscard]] static int 怪物总数();
  [[nodiscard]] static bool 敌方兵营全部占领();
  static void 打开拆除建筑界面();
  static void 新手引导下一步(int 已完成步骤);
  /// The hint of the first open step; empty when every step is done.
  [[nodiscard]] static std::string 新手引导提示();
  [[nodiscard]] static engine::GameObject* 新手引导箭头目标();

  /// Every field by its name; references as object paths or null.
  [[nodiscard]] static nlohmann::ordered_json toJson();
  /// Puts every field back to its initial value (a new run; used by tests).
  static void resetForNewRun();
};
