// Script commands that press UI nodes by name, the way a finger would:
//   {"t":3,"click":"UI_Game/开战按钮"}       touch-down, then click
//   {"t":3,"touch_down":"UI_Game/开战按钮"}  touch-down only
// The path starts with the name of a tree on the screen root and goes on with child names.
// A path that names nothing, or a node the player could not see, is logged as an error and
// the run goes on.
#include "app/sim/Script.h"
#include "platform/log/Log.h"
#include "platform/ui/GRoot.h"

namespace {
std::string validatePath(const Json& line, const std::string& command) {
  const Json& v = line[command];
  return v.is_string() && !v.get<std::string>().empty()
             ? std::string()
             : "\"" + command + "\" takes a UI path such as \"UI_Game/开战按钮\"";
}

// The node a player could press at that path, or null with the reason logged.
engine::ui::GObject* pressable(const std::string& command, const std::string& path) {
  engine::ui::GObject* node = engine::ui::GRoot::inst().findChildByPath(path);
  if (!node) {
    engine::Log::error(command + ": no UI at " + path);
    return nullptr;
  }
  if (!node->visibleInTree()) {
    engine::Log::error(command + ": " + path + " is hidden");
    return nullptr;
  }
  return node;
}

const bool uiCommandsRegistered = [] {
  ScriptCommands::add({"click",
                       {},
                       [](const Json& line) { return validatePath(line, "click"); },
                       [](const Json& line) {
                         if (auto* node = pressable("click", line["click"])) {
                           // Held by the tree's owner only: the touch-down may drop it.
                           auto keep = node->shared_from_this();
                           node->dispatchTouchDown();
                           if (node->visibleInTree()) node->dispatchClick();
                         }
                         return ScriptTask();
                       }});
  ScriptCommands::add({"touch_down",
                       {},
                       [](const Json& line) { return validatePath(line, "touch_down"); },
                       [](const Json& line) {
                         if (auto* node = pressable("touch_down", line["touch_down"])) {
                           node->dispatchTouchDown();
                         }
                         return ScriptTask();
                       }});
  return true;
}();
}  // namespace
