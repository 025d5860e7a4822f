// Script commands for the player's thumb on the on-screen joystick:
//   {"t":1,"joystick":[x,y]}                 hold at that deflection until the next line
//   {"t":2,"release":true}                   let go
//   {"t":1,"walk_to":"SELECTOR","within":2}  steer the hero to the first match that is
//                                            active (asked again every frame), then let go;
//                                            a walk whose matches all go ends there too
//   {"t":5,"hold":true}                      let go and keep the hero where he is until
//                                            the next line (a marker for readers)
//   {"t":5,"pointer":"down","at":[375,900]}  a finger down ("drag", "up") at a point of
//                                            the 750 x 1624 design screen; "at" may also
//                                            be a selector: where that object's world
//                                            position shows through the rendering camera
// They drive the joystick through its own hold and release, so the game sees exactly
// what a thumb would give it; pointer lines go through the router a real touch takes
// (the UI first, then the joystick's zone, then the scene's pointer hooks).
#include <cmath>
#include <glm/glm.hpp>
#include <memory>
#include <optional>

#include "app/sim/Script.h"
#include "platform/input/CameraRay.h"
#include "platform/input/Joystick.h"
#include "platform/input/PointerRouter.h"
#include "platform/log/Log.h"
#include "platform/reflect/Dump.h"
#include "platform/render/Camera.h"
#include "platform/scene/Time.h"
#include "platform/scene/World.h"
#include "platform/ui/GRoot.h"

namespace {
constexpr double WALK_GIVE_UP_SECONDS = 60.0;
constexpr float DEFAULT_WITHIN = 1.5f;

/// Each new joystick line takes the thumb over from the one before.
long& thumbOwner() {
  static long owner = 0;
  return owner;
}

engine::Joystick* joystick(const char* command) {
  engine::Joystick* j = engine::Joystick::Ptr.get();
  if (!j) engine::Log::error(std::string(command) + ": the scene has no on-screen joystick");
  return j;
}

std::string validateDeflection(const Json& line) {
  const Json& d = line["joystick"];
  if (!d.is_array() || d.size() != 2 || !d[0].is_number() || !d[1].is_number()) {
    return "\"joystick\" takes [x, y]";
  }
  for (const Json& v : d) {
    if (std::abs(v.get<double>()) > 1.0) return "\"joystick\" axes go from -1 to 1";
  }
  return {};
}

ScriptTask holdJoystick(const Json& line) {
  glm::vec2 d(line["joystick"][0].get<float>(), line["joystick"][1].get<float>());
  long me = ++thumbOwner();
  // Held again every frame, as a thumb resting on the screen keeps pressing; the joystick
  // keeps a held thumb through its own switching off and on (the hero's death lock).
  return [d, me]() {
    if (thumbOwner() != me) return true;
    engine::Joystick* j = joystick("joystick");
    if (!j) return true;
    j->hold(d);
    return false;
  };
}

ScriptTask releaseJoystick(const Json&) {
  ++thumbOwner();
  if (engine::Joystick* j = joystick("release")) j->release();
  return {};
}

/// The object of the selector's first component that is active in the hierarchy, so that
/// of a building's level spots the one on offer now is the one walked to; a bare object (a
/// marker with no components) is found by its path. Null when nothing active matches, with
/// the reason in why.
engine::GameObject* target(const std::string& selector, std::string& why) {
  std::string error;
  auto found = engine::selectComponents(selector, error);
  for (engine::Component* c : found) {
    if (c->gameObject().activeInHierarchy()) return &c->gameObject();
  }
  if (error.empty() && found.empty()) {
    if (engine::GameObject* o = engine::World::get().find(selector)) return o;
  }
  why = !found.empty()  ? "no match of " + selector + " is active"
        : error.empty() ? "nothing matches " + selector
                        : "nothing matches " + selector + ": " + error;
  return nullptr;
}

std::string validateWalk(const Json& line) {
  if (!line["walk_to"].is_string() || line["walk_to"].get<std::string>().empty()) {
    return "\"walk_to\" takes a selector";
  }
  if (line.contains("within") &&
      (!line["within"].is_number() || line["within"].get<double>() <= 0)) {
    return "\"within\" takes a distance above 0";
  }
  return {};
}

ScriptTask walkTo(const Json& line) {
  std::string selector = line["walk_to"].get<std::string>();
  float within = line.contains("within") ? line["within"].get<float>() : DEFAULT_WITHIN;
  double giveUpAt = engine::Time::time() + WALK_GIVE_UP_SECONDS;
  long me = ++thumbOwner();
  return [selector, within, giveUpAt, me, headedSomewhere = false]() mutable {
    if (thumbOwner() != me) return true;
    engine::Joystick* j = joystick("walk_to");
    engine::GameObject* hero = engine::World::get().findWithTag("Player");
    if (!j || !hero) {
      if (!hero) engine::Log::error("walk_to: no object tagged Player");
      return true;
    }
    std::string why;
    engine::GameObject* goal = target(selector, why);
    if (!goal) {
      // A goal taken on the way (the last pickup collected, a spot paid and hidden) ends
      // the walk as arriving would; only a walk that never had one is a script fault.
      if (!headedSomewhere) engine::Log::error("walk_to: " + why);
      j->release();
      return true;
    }
    headedSomewhere = true;
    glm::vec3 to = goal->position() - hero->position();
    to.y = 0;
    if (glm::length(to) <= within) {
      j->release();
      return true;
    }
    if (engine::Time::time() >= giveUpAt) {
      engine::Log::error("walk_to: gave up on " + selector + " after 60 s");
      j->release();
      return true;
    }
    j->hold(j->deflectionToward(to));
    return false;
  };
}

// [SECTION] Pointer

/// The touch of pointer lines: one finger, routed as the front ends route theirs.
constexpr int SCRIPT_POINTER = 1;

struct ScriptFinger {
  engine::PointerRouter router;
  bool down = false;
};

ScriptFinger& finger() {
  static ScriptFinger f;
  return f;
}

std::string validateHold(const Json& line) {
  return line["hold"] == true ? std::string() : std::string("\"hold\" takes true");
}

std::string validatePointer(const Json& line) {
  const Json& phase = line["pointer"];
  if (phase != "down" && phase != "drag" && phase != "up") {
    return "\"pointer\" takes \"down\", \"drag\" or \"up\"";
  }
  if (!line.contains("at")) return "\"pointer\" needs \"at\": [x, y] or a selector";
  const Json& at = line["at"];
  if (at.is_string() && !at.get<std::string>().empty()) return {};
  if (!at.is_array() || at.size() != 2 || !at[0].is_number() || !at[1].is_number()) {
    return "\"at\" takes [x, y] on the 750 x 1624 design screen, or a selector";
  }
  return {};
}

/// The design point of a pointer line, or none with the reason logged.
std::optional<glm::vec2> designPointOf(const Json& at) {
  if (at.is_array()) return glm::vec2(at[0].get<float>(), at[1].get<float>());
  std::string why;
  engine::GameObject* o = target(at.get<std::string>(), why);
  if (!o) {
    engine::Log::error("pointer: " + why);
    return std::nullopt;
  }
  const engine::ui::ScreenFit& fit = engine::ui::GRoot::inst().fit();
  auto onScreen = engine::screenPointOf(engine::Camera::main(), o->position(), fit.screenSize);
  if (!onScreen) {
    engine::Log::error("pointer: " + o->path() + " is not in front of the rendering camera");
    return std::nullopt;
  }
  return engine::ui::GRoot::inst().screenToDesign(*onScreen);
}

ScriptTask pointer(const Json& line) {
  const std::string phase = line["pointer"].get<std::string>();
  ScriptFinger& f = finger();
  if (phase != "down" && !f.down) {
    engine::Log::error("pointer: \"" + phase + "\" with no finger down");
    return {};
  }
  auto design = designPointOf(line["at"]);
  if (!design) return {};
  // The finger on the screen is not on a scripted stick line any more.
  if (phase == "down") ++thumbOwner();
  const engine::ui::ScreenFit& fit = engine::ui::GRoot::inst().fit();
  f.router.setScreen(fit.screenSize);
  engine::PointerSample sample{SCRIPT_POINTER, engine::PointerPhase::DOWN, fit.toScreen(*design)};
  if (phase == "drag") sample.phase = engine::PointerPhase::MOVE;
  if (phase == "up") sample.phase = engine::PointerPhase::UP;
  f.router.handle(sample);
  f.down = phase != "up";
  return {};
}

const bool registered = [] {
  ScriptCommands::add({"joystick", {}, validateDeflection, holdJoystick});
  ScriptCommands::add({"release",
                       {},
                       [](const Json& line) {
                         return line["release"].is_boolean()
                                    ? std::string()
                                    : std::string("\"release\" takes true");
                       },
                       releaseJoystick});
  ScriptCommands::add({"walk_to", {"within"}, validateWalk, walkTo});
  ScriptCommands::add({"hold", {}, validateHold, [](const Json&) {
                         ++thumbOwner();
                         if (engine::Joystick* j = joystick("hold")) j->release();
                         return ScriptTask();
                       }});
  ScriptCommands::add({"pointer", {"at"}, validatePointer, pointer});
  return true;
}();
}  // namespace
