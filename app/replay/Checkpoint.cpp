#include "app/replay/Checkpoint.h"

#include <glm/glm.hpp>

#include "core/GameGlobal.h"
#include "core/场景进度.h"
#include "platform/ads/AdHost.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/store/KeyValueStore.h"

namespace replay {
namespace {

// The record's value fields go in the checkpoint; its references and lists point into the
// scene just gone, and the player record is read back from the store.
template <class T>
constexpr bool KEPT =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, GameGlobal::引导步骤>;

template <class T>
void put(Json& j, const char* name, const T& v) {
  if constexpr (std::is_same_v<T, glm::vec3>) {
    j[name] = {v.x, v.y, v.z};
  } else if constexpr (KEPT<T>) {
    j[name] = v;
  }
}

template <class T>
void take(const Json& j, const char* name, T& v) {
  if constexpr (KEPT<T>) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if constexpr (std::is_same_v<T, glm::vec3>) {
      v = glm::vec3(it->at(0).get<float>(), it->at(1).get<float>(), it->at(2).get<float>());
    } else {
      v = it->get<T>();
    }
  }
}

}  // namespace

void capture(Start& s, const std::string& scene) {
  s.scene = scene;
  s.store = engine::KeyValueStore::all();
  s.random = engine::Random::state();
  s.clock = {engine::Time::time(), static_cast<double>(engine::Time::deltaTime()),
             engine::Time::unscaledDeltaTime(), engine::Time::timeScale(),
             engine::Time::frameCount()};
  s.globals = Json::object();
#define CHECKPOINT_PUT(type, name, initial, reset) put(s.globals, #name, GameGlobal::name);
#define CHECKPOINT_SKIP(name)
  GAME_GLOBAL_FIELDS(CHECKPOINT_PUT, CHECKPOINT_SKIP)
#undef CHECKPOINT_PUT
  s.progress = 场景进度::会话();
  s.advertsLive = static_cast<int>(engine::ads::AdHost::get().liveAdverts().size());
}

bool restore(const Start& s, std::string& error) {
  if (s.random) engine::Random::restore(*s.random);
  const Start::Clock& c = s.clock;
  engine::Time::restore(c.time, c.delta, c.unscaledDelta, c.scale, c.frames);
  if (s.globals.is_object()) {
    try {
#define CHECKPOINT_TAKE(type, name, initial, reset) take(s.globals, #name, GameGlobal::name);
      GAME_GLOBAL_FIELDS(CHECKPOINT_TAKE, CHECKPOINT_SKIP)
#undef CHECKPOINT_TAKE
    } catch (const Json::exception& e) {
      error = std::string("the recording's game-wide values are damaged: ") + e.what();
      return false;
    }
  }
#undef CHECKPOINT_SKIP
  if (!s.progress.is_null()) 场景进度::恢复会话(s.progress);
  return true;
}

}  // namespace replay
