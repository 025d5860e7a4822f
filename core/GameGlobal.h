#pragma once
// The game-wide record: static fields that every scene's components read and write, and the
// operations for sound, saving, the scene reset and the tutorial. Fields take their initial
// values once per run and survive scene loads.
//
// Only what core/ defines is declared here. The operations that read units (the battle
// check, the equipment refresh, the enemy and barracks totals, the mute) are
// GameGlobalUnits' (units/GameGlobalUnits.h); state whose type lives above the core (the
// building the hero stands in: economy/当前建筑.h) is its owner's, and only its place in
// the dump is kept here. Calls further up go through signals.
#include <array>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Signal.h"

// Every field of the record, once: type, name, initial value, and what 重置场景信息 does
// with it (清除: back to the initial value; 保留: kept for the whole run). The declarations,
// the state dump (keys are the names), the reset for a new run and the scene reset are all
// made from this one list, in its order. ABOVE(name) keeps the dump's place of a field a
// layer above owns: it reads null until its owner fills it in (导出上层字段), and the owner
// clears it on the scene reset (清空注册表) and a new run (新一局).
// clang-format off
#define GAME_GLOBAL_FIELDS(F, ABOVE) \
  /* the player record; every scene's start-up reloads it from the store */ \
  F(PlayerData, 当前角色, {}, 保留) \
  F(int, 主城等级, 0, 保留) \
  F(int, 武器库等级, 0, 清除) \
  F(int, 马厩等级, 0, 清除) \
  F(bool, 已生成马, false, 清除) \
  F(bool, 骑马, false, 清除) \
  /* units' nodes; may hold destroyed entries and dead units, which every reader skips */ \
  F(节点列表, 敌人列表, {}, 清除) \
  F(节点列表, 友方列表, {}, 清除) \
  F(bool, 战斗中, false, 清除) \
  F(int, 地块开启总数, 1, 清除) \
  F(bool, 投石车攻击, false, 清除) \
  F(engine::Ref<engine::GameObject>, 投石车目标位置, {}, 清除) \
  F(bool, 基地区域, true, 保留) \
  F(engine::Ref<engine::GameObject>, 小地图, {}, 清除) \
  /* the building and build spot the hero stands in: economy/当前建筑.h */ \
  ABOVE(当前兵营) \
  ABOVE(当前建筑触发器) \
  /* the sound-effect source (the HUD's) and the background music */ \
  F(engine::Ref<engine::AudioSource>, _AudioSource, {}, 清除) \
  F(engine::Ref<engine::AudioSource>, _backAudio, {}, 保留) \
  /* damage of one catapult shot */ \
  F(int, catapultDamage, 150, 保留) \
  F(bool, 投石车已启动, false, 保留) \
  F(glm::vec3, aimPosition, glm::vec3(0.0f), 保留) \
  F(bool, 开始空投, false, 保留) \
  F(glm::vec3, 空投位置, glm::vec3(0.0f), 保留) \
  /* joystick speeds, world units per second: on foot, mounted, boosted */ \
  F(float, playerSpeed, 15, 保留) \
  F(float, rideSpeed, 20, 保留) \
  F(float, upSpeed, 25, 保留) \
  /* seconds before dead enemies come back */ \
  F(float, 敌人复活时间, 30, 保留) \
  /* the most gold and food a carrier holds */ \
  F(int, 金币最大值, 50, 保留) \
  F(int, 食物最大值, 100, 保留) \
  /* entry i is true once tutorial step i is done */ \
  F(引导步骤, 新手引导步骤列表, {}, 保留)
// clang-format on

class GameGlobal {
 public:
  using 节点列表 = std::vector<engine::Ref<engine::GameObject>>;
  using 引导步骤 = std::array<bool, 6>;
  /// What 重置场景信息 does with a field.
  enum class 场景重置 { 保留, 清除 };

#define GAME_GLOBAL_DECLARE(type, name, initial, reset) static inline type name = initial;
#define GAME_GLOBAL_SKIP(name)
  GAME_GLOBAL_FIELDS(GAME_GLOBAL_DECLARE, GAME_GLOBAL_SKIP)
#undef GAME_GLOBAL_SKIP
#undef GAME_GLOBAL_DECLARE

  /// Emitted by 重置场景信息 before the fields go back: the scene-bound registries above the
  /// core (plots, buildings, attached plots) empty themselves on it.
  static inline engine::Signal<> 清空注册表;
  /// Emitted by resetForNewRun after the fields go back: the owners of the fields above the
  /// core put theirs back too.
  static inline engine::Signal<> 新一局;
  /// Emitted by toJson once every field has its place: the owner of an ABOVE field writes
  /// its value under its name, which keeps the table's order.
  static inline engine::Signal<nlohmann::ordered_json&> 导出上层字段;

  // [SECTION] Plain state (core/GameGlobal.cpp)
  static void 播放音效(const engine::AssetPath& temp);
  static void Save();
  static void 重置场景信息();
  static void 打开拆除建筑界面();
  static void 新手引导下一步(int 已完成步骤);
  /// The first open step, 0 to 5; -1 when every step is done.
  [[nodiscard]] static int 新手引导当前步骤();
  /// The hint of the first open step; empty when every step is done.
  [[nodiscard]] static std::string 新手引导提示();
  [[nodiscard]] static engine::GameObject* 新手引导箭头目标();

  // [SECTION] The field table's uses (core/GameGlobalDump.cpp)
  /// Every field by its name; references as object paths or null.
  [[nodiscard]] static nlohmann::ordered_json toJson();
  /// Puts every field back to its initial value (a new run; used by tests).
  static void resetForNewRun();

 private:
  /// Puts the fields marked 清除 back to their initial values.
  static void resetSceneFields();
};
