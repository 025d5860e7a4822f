/*
 * Copies the game's running state into a recording's start and puts it back before a replay goes
 * on from there. capture() gathers the scene name, store, random state, clock, game-wide values,
 * session progress and adverts; restore() applies them from the random state onwards and leaves
 * the scene and the store to its caller. The game-wide values pass through one field list in both
 * directions, so the two sides cannot drift apart. Adverts have their own pair of functions, which
 * must agree on key names and on the order inside the arrays.
 */
#include "app/replay/Checkpoint.h"

#include <glm/glm.hpp>
#include <optional>
#include <stdexcept>

#include "core/GameGlobal.h"
#include "core/场景进度.h"
#include "platform/ads/AdHost.h"
#include "platform/scene/Random.h"
#include "platform/scene/Time.h"
#include "platform/store/KeyValueStore.h"
#include "ui/AdManager.h"

namespace replay {
namespace {

// The record's value fields go in the checkpoint; its references and lists point into the
// scene just gone, and the player record is read back from the store.
template <class T>
constexpr bool KEPT =
    std::is_same_v<T, int> || std::is_same_v<T, bool> || std::is_same_v<T, float> ||
    std::is_same_v<T, glm::vec3> || std::is_same_v<T, GameGlobal::引导步骤>;

// A type outside KEPT compiles to an empty body, so the field list can be run over every field
// without sorting them first. A vector is stored as an array of three numbers, x first.
template <class T>
void put(Json& j, const char* name, const T& v) {
  if constexpr (std::is_same_v<T, glm::vec3>) {
    j[name] = {v.x, v.y, v.z};
  } else if constexpr (KEPT<T>) {
    j[name] = v;
  }
}

// The mirror of put(), with the same KEPT test. A missing key leaves the field at its present
// value, so a recording that lacks a field can still be read; a value of the wrong type throws,
// and restore() turns that into its error.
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

// [SECTION] Adverts

namespace {

using engine::ads::AdKind;

const char* kindName(AdKind kind) {
  return kind == AdKind::Banner ? "banner" : kind == AdKind::Custom ? "custom" : "video";
}

// An unknown name throws rather than falling back to a kind; restoreAdverts() catches it and
// reports the recording as damaged.
AdKind kindOf(const std::string& name) {
  if (name == "banner") return AdKind::Banner;
  if (name == "custom") return AdKind::Custom;
  if (name == "video") return AdKind::RewardedVideo;
  throw std::invalid_argument("an advert of the unknown kind \"" + name + "\"");
}

}  // namespace

Json captureAdverts() {
  const engine::ads::AdHostState host = engine::ads::AdHost::get().state();
  // A replay's own first load comes before its adapter is made: what that adapter is to take
  // up is what it holds.
  std::optional<AdManager::Carried> adapter = AdManager::resumeWith;
  // A live adapter's own state wins over what was left for the next one to take up.
  if (AdManager* a = AdManager::Ptr.get()) adapter = a->carried();
  // Both counters still at 1 and no size asked means the host has not been used. With no adapter
  // either, the result is a null value, which restoreAdverts() accepts as nothing to do.
  const bool fresh = host.nextAd == 1 && host.nextRequest == 1 && !host.sizeAsked;
  if (fresh && !adapter) return Json();
  Json live = Json::array();
  for (const auto& a : host.live) {
    // The style is read back by position, so left, top, width, height must stay in this order.
    live.push_back({{"ad", a.ad},
                    {"kind", kindName(a.kind)},
                    {"unit", a.unit},
                    {"style", {a.style.left, a.style.top, a.style.width, a.style.height}},
                    {"layout", a.layout},
                    {"shown", a.shown}});
  }
  Json waiting = Json::array();
  for (const auto& w : host.waiting) {
    waiting.push_back({{"request", w.request}, {"ad", w.ad}, {"show", w.show}, {"for", w.purpose}});
  }
  // The adapter key is written as null first and replaced below when there is one. It is therefore
  // present either way, and restoreAdverts() can use at(), which throws on a missing key.
  Json j = {{"next_ad", host.nextAd},        {"next_request", host.nextRequest},
            {"size_asked", host.sizeAsked},  {"live", std::move(live)},
            {"waiting", std::move(waiting)}, {"adapter", nullptr}};
  if (adapter) {
    const AdManager::Carried& c = *adapter;
    j["adapter"] = {{"ads_available", c.adAvailable},
                    {"video", c.rewardedVideoAd},
                    {"banner", c.bannerAd},
                    {"custom", {c.wXCustomAd1, c.wXCustomAd2, c.wXCustomAd3}},
                    {"screen", {c.screenWidth, c.screenHeight}},
                    {"video_available", c.isRewardedVideoAdAvailable},
                    {"size_asked", c.sizeAsked}};
  }
  return j;
}

bool restoreAdverts(const Json& j, std::string& error) {
  if (j.is_null()) return true;
  // Everything is read into these two locals first, so a damaged recording fails before the host
  // or AdManager::resumeWith has been touched.
  engine::ads::AdHostState host;
  std::optional<AdManager::Carried> carried;
  try {
    host.nextAd = j.at("next_ad").get<int>();
    host.nextRequest = j.at("next_request").get<int>();
    host.sizeAsked = j.at("size_asked").get<bool>();
    for (const Json& a : j.at("live")) {
      const Json& st = a.at("style");
      host.live.push_back(
          {a.at("ad").get<int>(),
           kindOf(a.at("kind").get<std::string>()),
           a.at("unit").get<std::string>(),
           {st.at(0).get<int>(), st.at(1).get<int>(), st.at(2).get<int>(), st.at(3).get<int>()},
           a.at("layout").get<std::string>(),
           a.at("shown").get<bool>()});
    }
    for (const Json& w : j.at("waiting")) {
      host.waiting.push_back({w.at("request").get<int>(), w.at("ad").get<int>(),
                              w.at("show").get<bool>(), w.at("for").get<std::string>()});
    }
    const Json& a = j.at("adapter");
    if (!a.is_null()) {
      AdManager::Carried c;
      c.adAvailable = a.at("ads_available").get<bool>();
      c.rewardedVideoAd = a.at("video").get<int>();
      c.bannerAd = a.at("banner").get<int>();
      c.wXCustomAd1 = a.at("custom").at(0).get<int>();
      c.wXCustomAd2 = a.at("custom").at(1).get<int>();
      c.wXCustomAd3 = a.at("custom").at(2).get<int>();
      c.screenWidth = a.at("screen").at(0).get<int>();
      c.screenHeight = a.at("screen").at(1).get<int>();
      c.isRewardedVideoAdAvailable = a.at("video_available").get<bool>();
      c.sizeAsked = a.at("size_asked").get<bool>();
      carried = c;
    }
  } catch (const std::exception& e) {
    error = std::string("the recording's adverts are damaged: ") + e.what();
    return false;
  }
  // The host can refuse, and it is asked before resumeWith is set, so a refusal leaves the
  // adapter's side unchanged.
  if (!engine::ads::AdHost::get().resume(host)) {
    error = "the advert host was in use before the recording's adverts could be taken up";
    return false;
  }
  // When the recording had no adapter this is empty and clears whatever was waiting here before.
  AdManager::resumeWith = carried;
  return true;
}

// [SECTION] The whole start

void capture(Start& s, const std::string& scene) {
  s.scene = scene;
  s.store = engine::KeyValueStore::all();
  s.random = engine::Random::state();
  // These five are matched by position: time, delta, unscaled delta, scale, frame count.
  s.clock = {engine::Time::time(), static_cast<double>(engine::Time::deltaTime()),
             engine::Time::unscaledDeltaTime(), engine::Time::timeScale(),
             engine::Time::frameCount()};
  s.globals = Json::object();
// For a field x the list expands to put(s.globals, "x", GameGlobal::x), so the field's own name is
// the JSON key. Renaming a field changes its key, and take() then passes over the value in
// recordings made under the old name.
#define CHECKPOINT_PUT(type, name, initial, reset) put(s.globals, #name, GameGlobal::name);
// Expands to nothing. It stays defined past capture() because restore() runs the same list with
// it.
#define CHECKPOINT_SKIP(name)
  GAME_GLOBAL_FIELDS(CHECKPOINT_PUT, CHECKPOINT_SKIP)
#undef CHECKPOINT_PUT
  s.progress = 场景进度::会话();
  s.adverts = captureAdverts();
}

bool restore(const Start& s, std::string& error) {
  // A start without a random state leaves the generator as the caller seeded it.
  if (s.random) engine::Random::restore(*s.random);
  const Start::Clock& c = s.clock;
  engine::Time::restore(c.time, c.delta, c.unscaledDelta, c.scale, c.frames);
  if (s.globals.is_object()) {
    // Fields are written straight into GameGlobal one by one, so when a later one throws, the
    // earlier ones already hold recorded values, as do the random state and the clock.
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
  return restoreAdverts(s.adverts, error);
}

}  // namespace replay
