// The uses of GameGlobal's field table: the state dump (with the places of the fields the
// layers above fill in), the reset for a new run and the scene reset's share of fields.
#include <string_view>

#include "core/GameGlobal.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/scene/Component.h"

using Json = nlohmann::ordered_json;

namespace {
template <class T>
Json dumpValue(const T& value) {
  return engine::FieldCodec<T>::dump(value);
}
Json dumpValue(const PlayerData& record) {
  return Json::parse(std::string_view(record.toStoredText()));
}
Json dumpValue(const GameGlobal::引导步骤& steps) {
  return Json(std::vector<bool>(steps.begin(), steps.end()));
}

/// The initial value arrives as the braced or plain expression of the table.
template <class T>
void setTo(T& field, T initial) {
  field = std::move(initial);
}
}  // namespace

Json GameGlobal::toJson() {
  Json j;
#define GAME_GLOBAL_DUMP(type, name, initial, reset) j[#name] = dumpValue(name);
#define GAME_GLOBAL_PLACE(name) j[#name] = nullptr;
  GAME_GLOBAL_FIELDS(GAME_GLOBAL_DUMP, GAME_GLOBAL_PLACE)
#undef GAME_GLOBAL_PLACE
#undef GAME_GLOBAL_DUMP
  导出上层字段.emit(j);
  return j;
}

// The resets leave the fields above the core to their owners.
#define GAME_GLOBAL_SKIP(name)

void GameGlobal::resetForNewRun() {
#define GAME_GLOBAL_RESET(type, name, initial, reset) setTo<type>(name, initial);
  GAME_GLOBAL_FIELDS(GAME_GLOBAL_RESET, GAME_GLOBAL_SKIP)
#undef GAME_GLOBAL_RESET
  新一局.emit();
}

void GameGlobal::resetSceneFields() {
#define GAME_GLOBAL_SCENE_RESET(type, name, initial, reset) \
  if constexpr (场景重置::reset == 场景重置::清除) setTo<type>(name, initial);
  GAME_GLOBAL_FIELDS(GAME_GLOBAL_SCENE_RESET, GAME_GLOBAL_SKIP)
#undef GAME_GLOBAL_SCENE_RESET
}
#undef GAME_GLOBAL_SKIP
