#pragma once
// A scene object: name, tag, own active flag, parent and ordered children, a transform and
// its components. Objects are owned by the world and reached through Ref<GameObject>.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "platform/scene/TypeInfo.h"

namespace engine {

class Component;

class GameObject {
 public:
  using HandleBase = GameObject;

  explicit GameObject(std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  // [SECTION] Transform. Local values are stored; world values are derived on demand and
  // kept until a local value along the parent chain changes.
 private:
  // First in the object, next to the parent and the kept stamp: checking a chain then reads
  // two cache lines an object.
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  GameObject* parent_ = nullptr;
  // Set by every local write, cleared when a read has compared: a read of an object that
  // nobody wrote since then need not compare its values again.
  mutable bool localWritten_ = true;
  // The local values and parent stamp the world values were derived from. Once anything
  // was written, a read compares those bit for bit, so a value changed and changed back
  // keeps what was derived from it.
  struct StampCheck {
    glm::vec3 seenPosition{0.0f};
    glm::quat seenRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 seenScale{1.0f};
    const GameObject* seenParent = nullptr;  ///< compared only, never followed
    std::uint64_t parentStamp = 0;
    std::uint64_t stamp = 0;      ///< 0 until first derived
    std::uint64_t checkedIn = 0;  ///< the read pass in which the stamp was last checked
    std::uint64_t checkedAt = 0;  ///< transformWrites() when the stamp was last checked
  };
  mutable StampCheck check_;

 public:
  std::string name;
  std::string tag;

  [[nodiscard]] const glm::vec3& localPosition() const { return localPosition_; }
  [[nodiscard]] const glm::quat& localRotation() const { return localRotation_; }
  [[nodiscard]] const glm::vec3& localScale() const { return localScale_; }
  // A write of the bits already there changes nothing, not even the count below.
  void setLocalPosition(const glm::vec3& position);
  void setLocalRotation(const glm::quat& rotation);
  void setLocalScale(const glm::vec3& scale);
  /// Changes whenever a local value or a parent of any object changes: while it stays the
  /// same, no world transform anywhere has moved, and what was derived from one still holds.
  [[nodiscard]] static std::uint64_t transformWrites() { return transformWrites_; }

  [[nodiscard]] glm::mat4 localMatrix() const;
  [[nodiscard]] glm::mat4 worldMatrix() const;
  // A scene root's world values are its local ones: no stamp to check, the same bits.
  [[nodiscard]] glm::vec3 position() const { return parent_ ? derivedPosition() : localPosition_; }
  void setPosition(const glm::vec3& world);
  [[nodiscard]] glm::quat rotation() const { return parent_ ? derivedRotation() : localRotation_; }
  void setRotation(const glm::quat& world);
  [[nodiscard]] glm::vec3 forward() const;  ///< world +Z of the object
  [[nodiscard]] glm::vec3 right() const;
  /// Turns the object so that its forward axis points at the target (world up kept).
  void lookAt(const glm::vec3& target);
  /// A number that stays the same as long as the world transform does: it changes when a
  /// local value of this object or of an ancestor changes, or the parent does. Lets a
  /// reader keep what it derives from the world transform.
  [[nodiscard]] std::uint64_t transformStamp() const;

  /// Declares that no local transform is written while it lives (a system gathering the
  /// places of many objects before it moves any): each object's chain is then checked once,
  /// and objects that share ancestors do not check those again. Nests.
  class TransformReadPass {
   public:
    TransformReadPass();
    ~TransformReadPass();
    TransformReadPass(const TransformReadPass&) = delete;
    TransformReadPass& operator=(const TransformReadPass&) = delete;
  };

  // [SECTION] Hierarchy
  [[nodiscard]] GameObject* parent() const { return parent_; }
  [[nodiscard]] const std::vector<GameObject*>& children() const { return children_; }
  /// Re-parents, keeping the world position and rotation when keepWorld is set.
  void setParent(GameObject* newParent, bool keepWorld = true);
  /// A descendant by a path of child names ("模型/Cube"); "" or "." is this object.
  [[nodiscard]] GameObject* find(std::string_view path) const;
  /// The object's path from its scene root, names joined by "/".
  [[nodiscard]] std::string path() const;
  [[nodiscard]] GameObject* root();

  // [SECTION] Activation
  [[nodiscard]] bool activeSelf() const { return activeSelf_; }
  /// Its own flag and every ancestor's; kept up to date on every change, as it is asked
  /// for per object and per component many times a frame.
  [[nodiscard]] bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  /// Marked for destruction at the end of this frame; still usable until then.
  [[nodiscard]] bool destroying() const { return destroying_; }

  // [SECTION] Components
  Component* addComponent(const TypeInfo& type);
  template <class T>
  T* addComponent() {
    return static_cast<T*>(addComponent(T::staticType()));
  }
  [[nodiscard]] Component* getComponent(const TypeInfo& type) const;
  template <class T>
  [[nodiscard]] T* getComponent() const {
    return static_cast<T*>(getComponent(T::staticType()));
  }
  template <class T>
  [[nodiscard]] std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (isOfType(*c, T::staticType())) out.push_back(static_cast<T*>(c.get()));
    }
    return out;
  }
  /// The first component of the kind on this object or a descendant (depth first).
  template <class T>
  [[nodiscard]] T* getComponentInChildren(bool includeInactive = false) const {
    return static_cast<T*>(getComponentInChildren(T::staticType(), includeInactive));
  }
  [[nodiscard]] Component* getComponentInChildren(const TypeInfo& type, bool includeInactive) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const {
    return components_;
  }

  // [SECTION] Messages
  /// Calls the receiver of that name on every created component here and on every
  /// ancestor, at once. A name that no component type receives at all is a programmer
  /// error: it asserts in debug builds and is logged once otherwise.
  void sendMessageUpwards(std::string_view message, const MessageArg& arg = {});
  /// The same, on this object's components only.
  void sendMessage(std::string_view message, const MessageArg& arg = {});

  [[nodiscard]] HandleTable::Id handleId() const { return id_; }
  [[nodiscard]] Ref<GameObject> ref() { return Ref<GameObject>(this); }

 private:
  friend class World;
  static bool isOfType(const Component& c, const TypeInfo& type);
  void setActiveInHierarchy(bool wasActive);
  /// Recomputes the cached hierarchy flag here and below, after a change of its own flag
  /// or of its parent.
  void refreshActiveInHierarchy();
  void detachFromParent();
  void deliverMessage(std::string_view message, const MessageArg& arg);
  [[nodiscard]] const glm::mat4& inverseWorldMatrix() const;
  [[nodiscard]] glm::vec3 derivedPosition() const;
  [[nodiscard]] glm::quat derivedRotation() const;

  // The world values derived at the stamp in check_.
  struct WorldCache {
    unsigned valid = 0;  ///< which of the values below hold for this stamp
    glm::mat4 matrix{1.0f};
    glm::mat4 inverse{1.0f};
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  };
  mutable WorldCache world_;
  // The last kind asked for and the answer, good while nothing was added or destroyed
  // (World::activityVersion): most look-ups repeat the one before on the same object.
  struct LastLookUp {
    const TypeInfo* type = nullptr;
    Component* found = nullptr;
    std::uint64_t at = ~std::uint64_t{0};
  };
  mutable LastLookUp lastLookUp_;

  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  HandleTable::Id id_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool live_ = false;        ///< false while a loader is still building the object
  bool destroying_ = false;  ///< destruction requested; takes effect at frame end
  bool survives_ = false;    ///< kept across scene loads
  static inline std::uint64_t transformWrites_ = 1;
};

}  // namespace engine
