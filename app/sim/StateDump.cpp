#include "app/sim/StateDump.h"

#include <string_view>

#include "core/GameGlobal.h"
#include "platform/ads/AdHost.h"
#include "platform/log/Log.h"
#include "platform/reflect/Dump.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UiDump.h"

using Json = nlohmann::ordered_json;

namespace {
// Each host call with the arguments it had, so that placements can be checked.
Json adCalls() {
  Json list = Json::array();
  for (const engine::ads::AdCall& c : engine::ads::AdHost::get().calls()) {
    Json call{{"op", c.op}, {"ad", c.ad}};
    if (!c.unit.empty()) call["unit"] = c.unit;
    // rfind from position 0 is a prefix test, so an op that begins with "create" carries its style
    // whatever follows.
    if (c.op.rfind("create", 0) == 0 || c.op == "setPosition") {
      call["style"] = {{"left", c.style.left},
                       {"top", c.style.top},
                       {"width", c.style.width},
                       {"height", c.style.height}};
    }
    if (c.op == "createBanner") call["refresh"] = c.refresh;
    if (!c.layout.empty()) call["layout"] = c.layout;
    list.push_back(std::move(call));
  }
  return list;
}
}  // namespace

Json dumpSelected(const std::vector<std::string>& selectors) {
  Json dump = Json::object();
  for (const std::string& sel : selectors) {
    std::string error;
    auto comps = engine::selectComponents(sel, error);
    if (!error.empty()) {
      // A bad selector costs only its own entry; one that matches nothing without an error gives
      // an empty array.
      dump[sel] = Json{{"error", error}};
      continue;
    }
    Json list = Json::array();
    for (auto* c : comps) {
      Json one = engine::dumpComponent(*c);
      // A panel under an object that was never active has not made its tree yet.
      auto* panel = dynamic_cast<engine::ui::UIPanel*>(c);
      if (panel && panel->ui()) one["ui"] = engine::ui::dumpUiTree(*panel->ui());
      list.push_back(std::move(one));
    }
    dump[sel] = std::move(list);
  }
  return dump;
}

nlohmann::ordered_json dumpGameState(const std::vector<std::string>& selectors, long frames) {
  Json out;
  out["scene"] = engine::World::get().sceneName();
  out["time"] = engine::Time::time();
  out["frames"] = frames;
  out["GameGlobal"] = GameGlobal::toJson();
  out["PlayerData"] = Json::parse(std::string_view(GameGlobal::当前角色.toStoredText()));
  Json store = Json::object();
  for (auto& [k, v] : engine::KeyValueStore::all()) store[k] = v;
  out["store"] = std::move(store);
  out["dump"] = dumpSelected(selectors);
  out["ui"] = engine::ui::dumpUi();
  out["ads"] = adCalls();
  Json log = Json::array();
  for (const auto& line : engine::Log::lines()) {
    Json entry{{"time", line.time},
               {"level", line.level == engine::LogLevel::Error ? "error" : "info"},
               {"text", line.text}};
    // An error that recurred is one line, with how often and until when.
    if (line.repeats > 1) {
      entry["repeats"] = line.repeats;
      entry["last_time"] = line.lastTime;
    }
    log.push_back(std::move(entry));
  }
  out["log"] = std::move(log);
  // The log and the advert record keep only their newest lines in a long run.
  out["dropped"] = {{"log", engine::Log::dropped()},
                    {"log_errors", engine::Log::droppedErrors()},
                    {"ads", engine::ads::AdHost::get().droppedCalls()}};
  return out;
}
