#include "app/web/WebBench.h"

#include <emscripten.h>

#include "app/BattleDrill.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "ui/剧情对话.h"
#include "units/Hero.h"

namespace web {

std::string benchOption() {
  const char* value =
      emscripten_run_script_string("new URLSearchParams(location.search).get('bench') || ''");
  return value ? value : "";
}

bool startBench(const std::string& name) {
  if (name != "battle") {
    engine::Log::error("no measured scene is called " + name + "; the title screen opens");
    return false;
  }
  engine::World& world = engine::World::get();
  if (!world.loadSceneNow("Game_1")) return false;
  // The battle is what is measured, so the story dialog over the scene's start goes.
  if (auto* dialog = world.findObjectOfType<剧情对话>()) world.destroy(&dialog->gameObject());
  // Round the hero, where the camera looks.
  const Hero* hero = world.findObjectOfType<Hero>();
  drill::pitchBattle(200, hero ? hero->gameObject().position() : glm::vec3(0.0f));
  return true;
}

}  // namespace web
