// GameGlobal as JSON for state dumps, and its return to the values of a new run.
#include "core/GameGlobal.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/scene/Component.h"

using engine::FieldCodec;
using Json = nlohmann::ordered_json;

namespace {
template <class T>
Json refJson(const engine::Ref<T>& r) {
  return FieldCodec<engine::Ref<T>>::dump(r);
}
}  // namespace

Json GameGlobal::toJson() {
  Json j;
  j["当前角色"] = Json::parse(当前角色.toStoredText());
  j["主城等级"] = 主城等级;
  j["武器库等级"] = 武器库等级;
  j["马厩等级"] = 马厩等级;
  j["已生成马"] = 已生成马;
  j["骑马"] = 骑马;
  j["敌人列表"] = FieldCodec<std::vector<engine::Ref<engine::GameObject>>>::dump(敌人列表);
  j["友方列表"] = FieldCodec<std::vector<engine::Ref<engine::GameObject>>>::dump(友方列表);
  j["战斗中"] = 战斗中;
  j["地块开启总数"] = 地块开启总数;
  j["投石车攻击"] = 投石车攻击;
  j["投石车目标位置"] = refJson(投石车目标位置);
  j["基地区域"] = 基地区域;
  j["小地图"] = refJson(小地图);
  j["当前兵营"] = refJson(当前兵营);
  j["当前建筑触发器"] = refJson(当前建筑触发器);
  j["_AudioSource"] = refJson(_AudioSource);
  j["_backAudio"] = refJson(_backAudio);
  j["catapultDamage"] = catapultDamage;
  j["投石车已启动"] = 投石车已启动;
  j["aimPosition"] = FieldCodec<glm::vec3>::dump(aimPosition);
  j["开始空投"] = 开始空投;
  j["空投位置"] = FieldCodec<glm::vec3>::dump(空投位置);
  j["playerSpeed"] = playerSpeed;
  j["rideSpeed"] = rideSpeed;
  j["upSpeed"] = upSpeed;
  j["敌人复活时间"] = 敌人复活时间;
  j["金币最大值"] = 金币最大值;
  j["食物最大值"] = 食物最大值;
  j["新手引导步骤列表"] = Json(std::vector<bool>(新手引导步骤列表.begin(), 新手引导步骤列表.end()));
  return j;
}

void GameGlobal::resetForNewRun() {
  当前角色 = PlayerData{};
  主城等级 = 0;
  武器库等级 = 0;
  马厩等级 = 0;
  已生成马 = false;
  骑马 = false;
  敌人列表.clear();
  友方列表.clear();
  战斗中 = false;
  地块开启总数 = 1;
  投石车攻击 = false;
  投石车目标位置.reset();
  基地区域 = true;
  小地图.reset();
  当前兵营.reset();
  当前建筑触发器.reset();
  _AudioSource.reset();
  _backAudio.reset();
  catapultDamage = 150;
  投石车已启动 = false;
  aimPosition = glm::vec3(0.0f);
  开始空投 = false;
  空投位置 = glm::vec3(0.0f);
  playerSpeed = 15;
  rideSpeed = 20;
  upSpeed = 25;
  敌人复活时间 = 30;
  金币最大值 = 50;
  食物最大值 = 100;
  新手引导步骤列表.fill(false);
}
