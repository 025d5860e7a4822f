#pragma once
// The one world: owns every scene object, runs the frame and answers look-ups by name, tag
// and component kind.
//
// A frame, in this order (World::step):
//   1. time advances by the step x time scale
//   2. first-frame hooks of components created since the last frame
//   3. per-frame hooks, in creation order
//   4. delayed and repeating calls (the scheduler)
//   5. the engine systems, one per FrameSlot below, in the slots' order
//   6. end-of-frame destruction, then a scene switch asked for during the frame
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scheduler.h"

namespace engine {

/// Where each engine system steps within a frame, after the scheduler; one system a slot.
enum class FrameSlot {
  Tweens,      ///< moves, paths, rotations: before anything reads this frame's transforms
  Animation,   ///< animator states and clip events
  Avoidance,   ///< avoidance agents move their units
  Physics,     ///< trigger enter/leave, after all movement of the frame
  Billboards,  ///< bars and panels that face the camera, once every unit has moved and turned
  Ui,          ///< UI transitions
  Count
};

/// Turns a scene name into objects. The asset layer provides it (SceneLoader), so the scene
/// layer knows nothing of files and formats.
class SceneSource {
 public:
  virtual ~SceneSource() = default;
  /// Reads the scene and returns what builds it; empty (with one error logged) when it cannot
  /// be loaded. Reading touches no object, so a failed load leaves the current scene as it is.
  [[nodiscard]] virtual std::function<void()> read(const std::string& name) = 0;
};

class World {
 public:
  static World& get();

  /// A frame: time advances by step x time scale, then hooks, calls and systems run.
  void step(double realStep);

  // [SECTION] Objects
  /// A new live object (under parent, or a scene root).
  GameObject* createObject(std::string name, GameObject* parent = nullptr);
  /// An object that stays dormant (no hooks) until bringToLife; used by loaders.
  GameObject* createDormantObject(std::string name, GameObject* parent);
  /// Runs the creation hooks of a dormant tree's active objects, in tree order.
  void bringToLife(GameObject* root);
  void destroy(GameObject* object);
  void destroy(Component* component);
  /// Keeps a root object (and its children) across scene loads.
  void keepAcrossScenes(GameObject* object);
  [[nodiscard]] std::vector<GameObject*> roots() const;

  // [SECTION] Look-ups; they see active objects only.
  /// An object by name, or by a path of names from a root ("相机移动/Main Camera").
  [[nodiscard]] GameObject* find(std::string_view nameOrPath) const;
  [[nodiscard]] GameObject* findWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<GameObject*> findAllWithTag(std::string_view tag) const;
  [[nodiscard]] std::vector<Component*> findComponents(const TypeInfo& type,
                                                       bool includeInactive = false) const;
  /// Calls fn(Component*) for what findComponents would list, in the same order, without
  /// making the list: the form for per-frame callers. Each is checked as it is reached,
  /// so one that fn deactivates is passed over; components that fn adds are not reached.
  template <class F>
  void forEachComponent(const TypeInfo& type, F&& fn, bool includeInactive = false) const {
    const std::vector<Component*>* list = componentsOf(type);
    if (!list) return;
    // By index over the count at the start: fn may add components of the kind.
    std::size_t n = list->size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = (*list)[i];
      if (listed(*c, includeInactive)) fn(c);
    }
  }
  template <class T, class F>
  void forEachObjectOfType(F&& fn, bool includeInactive = false) const {
    forEachComponent(
        T::staticType(), [&](Component* c) { fn(static_cast<T*>(c)); }, includeInactive);
  }
  template <class T>
  [[nodiscard]] std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    forEachObjectOfType<T>([&](T* c) { out.push_back(c); }, includeInactive);
    return out;
  }
  template <class T>
  [[nodiscard]] T* findObjectOfType() const {
    const std::vector<Component*>* list = componentsOf(T::staticType());
    if (!list) return nullptr;
    for (Component* c : *list) {
      if (listed(*c, false)) return static_cast<T*>(c);
    }
    return nullptr;
  }

  // [SECTION] Scenes
  /// Replaces the current scene at the end of this frame; surviving objects stay.
  void loadScene(std::string name);
  /// Replaces the current scene at once (start-up and tests); false (the current scene kept)
  /// when it cannot be loaded.
  bool loadSceneNow(const std::string& name);
  /// Where scenes come from; the asset layer installs its loader at start-up.
  void setSceneSource(SceneSource* source) { sceneSource_ = source; }
  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
  /// Destroys every object (surviving ones too) and clears time and delayed calls.
  void reset();

  /// An engine system stepped every frame after the frame hooks and delayed calls.
  using SystemStep = std::function<void(float dt)>;
  /// Installs the system of a slot; reset, when given, forgets the system's own state on
  /// World::reset().
  static void registerSystem(FrameSlot slot, std::string name, SystemStep step,
                             std::function<void()> reset = {});

  Scheduler& scheduler() { return scheduler_; }

  // Internal: called by objects and components.
  void componentAdded(Component* c);
  void objectActivated(GameObject* object);
  /// A component was enabled: one that never started may start next frame.
  void componentEnabled() { startsMayRun_ = true; }

 private:
  World() = default;
  void runStarts();
  void runUpdates();
  void endOfFrame();
  void destroyNow(GameObject* object);
  void activateComponents(GameObject* object);
  void collectGarbage();
  [[nodiscard]] const std::vector<Component*>* componentsOf(const TypeInfo& type) const;
  [[nodiscard]] static bool listed(const Component& c, bool includeInactive) {
    if (c.destroying_ || c.owner_->destroying_) return false;
    return includeInactive || c.owner_->activeInHierarchy();
  }

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  ///< creation order
  std::vector<Component*> updatable_;   ///< those with a frame hook, in creation order
  /// Every component under its type and each base type, in creation order.
  std::unordered_map<const TypeInfo*, std::vector<Component*>> byType_;
  std::vector<Ref<Component>> toStart_;  ///< created, first-frame hook not yet run
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  Scheduler scheduler_;
  SceneSource* sceneSource_ = nullptr;
  std::string sceneName_;
  std::string pendingScene_;
  bool scenePending_ = false;
  bool garbage_ = false;  ///< something was destroyed since the last collection
  /// Something was created, activated or enabled since the first-frame hooks last ran;
  /// until then the components waiting in toStart_ stay inactive and need no look.
  bool startsMayRun_ = false;
};

}  // namespace engine
