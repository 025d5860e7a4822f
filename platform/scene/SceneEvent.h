#pragma once
// An event wired in scene data: a list of (object, message) pairs. Firing it sends each
// message to the components of its object, at once, as a by-name message.
//   "onMove": [{"target": "Player", "message": "摇杆移动"}]
// How it is read from data lives with the other field codecs (platform/reflect/FieldCodec.h).
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/TypeInfo.h"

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

}  // namespace engine
