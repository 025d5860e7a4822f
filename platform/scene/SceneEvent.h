#pragma once
// An event wired in scene data: a list of (object, message) pairs. Firing it sends each
// message to the components of its object, at once, as a by-name message.
//   "onMove": [{"target": "Player", "message": "摇杆移动"}]
#include <string>
#include <vector>

#include "platform/reflect/FieldCodec.h"

namespace engine {

struct SceneEventBinding {
  Ref<GameObject> target;
  std::string message;
};

struct SceneEvent {
  std::vector<SceneEventBinding> bindings;

  void fire(const MessageArg& arg = {}) const {
    auto copy = bindings;  // a receiver may rewire the event
    for (const auto& b : copy) {
      if (GameObject* o = b.target.get()) o->sendMessage(b.message, arg);
    }
  }
};

template <>
struct FieldCodec<SceneEvent> {
  static void load(SceneEvent& out, const Json& j, LoadContext& ctx) {
    if (!j.is_array()) {
      ctx.error("an event is a list of {target, message}");
      return;
    }
    out.bindings.assign(j.size(), {});
    for (std::size_t i = 0; i < j.size(); ++i) {
      const Json& b = j[i];
      if (!b.is_object() || !b.contains("message") || !b["message"].is_string()) {
        ctx.error("an event binding needs a message");
        continue;
      }
      out.bindings[i].message = b["message"];
      if (b.contains("target"))
        FieldCodec<Ref<GameObject>>::load(out.bindings[i].target, b["target"], ctx);
    }
  }
  static Json dump(const SceneEvent& e) {
    Json a = Json::array();
    for (const auto& b : e.bindings) {
      a.push_back(
          {{"target", FieldCodec<Ref<GameObject>>::dump(b.target)}, {"message", b.message}});
    }
    return a;
  }
};

}  // namespace engine
