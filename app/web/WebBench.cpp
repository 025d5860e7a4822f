#include "app/web/WebBench.h"

#include <emscripten.h>

#include "app/BattleDrill.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "ui/剧情对话.h"
#include "units/Hero.h"

namespace web {

std::string benchOption() {
  const char* value = emscripten_run_script_string(
      "(function (p) { return p.get('bench') || p.get('scene') || ''; })"
      "(new URLSearchParams(location.search))");
  return value ? value : "";
}

bool startBench(const std::string& name) {
  engine::World& world = engine::World::get();
  if (name != "battle") {
    if (world.loadSceneNow(name)) return true;
    engine::Log::error("no measured scene or scene is called " + name + "; the title screen opens");
    return false;
  }
  engine::Random::seed(1);
  if (!world.loadSceneNow("Game_1")) return false;
  // The battle is what is measured, so the story dialog over the scene's start goes.
  if (auto* dialog = world.findObjectOfType<剧情对话>()) world.destroy(&dialog->gameObject());
  // Round the hero, where the camera looks.
  const Hero* hero = world.findObjectOfType<Hero>();
  drill::pitchBattle(200, hero ? hero->gameObject().position() : glm::vec3(0.0f));
  return true;
}

}  // namespace web
