#pragma once
// The base of every component: the engine's hooks, the enabled flag, and the services a
// component reaches through its object (messages, delayed calls, look-ups).
#include <glm/glm.hpp>
#include <string_view>

#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

class Collider;

struct PointerEvent {
  glm::vec2 screen{0.0f};  ///< design-resolution pixels, origin top left
  glm::vec3 world{0.0f};   ///< where the ray hit the collider
  int pointerId = 0;
};

class Component {
 public:
  using HandleBase = Component;

  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  static TypeInfo& staticType();
  [[nodiscard]] virtual const TypeInfo& type() const { return staticType(); }

  [[nodiscard]] GameObject& gameObject() const { return *owner_; }
  [[nodiscard]] glm::vec3 position() const { return owner_->position(); }
  [[nodiscard]] bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  [[nodiscard]] bool isActiveAndEnabled() const {
    return enabled_ && !destroying_ && owner_->activeInHierarchy();
  }
  [[nodiscard]] HandleTable::Id handleId() const { return id_; }
  [[nodiscard]] bool started() const { return started_; }

  template <class T>
  [[nodiscard]] T* getComponent() const {
    return owner_->getComponent<T>();
  }

  // [SECTION] Hooks. The engine calls these; components override what they need.
  virtual void onCreate() {}  ///< once, when the object is first active in the hierarchy
  virtual void onStart() {}   ///< once, before the component's first frame
  virtual void onUpdate() {}  ///< every frame while active and enabled
  virtual void onEnable() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(Collider& /*other*/) {}
  virtual void onTriggerLeave(Collider& /*other*/) {}
  virtual void onPointerDown(const PointerEvent& /*e*/) {}
  virtual void onPointerDrag(const PointerEvent& /*e*/) {}
  virtual void onPointerUp(const PointerEvent& /*e*/) {}

  // [SECTION] Delayed calls by registered name, on scaled time.
  void invoke(std::string_view callName, double delay);
  void invokeRepeating(std::string_view callName, double delay, double rate);
  /// Cancels the calls of that name, or every call of this component when the name is empty.
  void cancelInvoke(std::string_view callName = {});
  [[nodiscard]] bool isInvoking(std::string_view callName) const;

  void sendMessageUpwards(std::string_view message, const MessageArg& arg = {}) {
    owner_->sendMessageUpwards(message, arg);
  }

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  /// type(), kept when the component is added: looking a component up by kind on an
  /// object is the commonest question of a frame, and needs no virtual call then.
  const TypeInfo* type_ = nullptr;
  HandleTable::Id id_;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace engine
