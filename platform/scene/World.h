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
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scheduler.h"
#include "platform/scene/Signal.h"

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
  /// The same into a list the caller keeps, for per-frame readers that allocate nothing.
  void roots(std::vector<GameObject*>& out) const;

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
    TypeList* list = componentsOf(type);
    if (!list) return;
    if (!includeInactive) {
      walkActive(*list, &listedActive, fn);
      return;
    }
    // By index over the count at the start: fn may add components of the kind.
    std::size_t n = list->all.size();
    for (std::size_t i = 0; i < n; ++i) {
      Component* c = list->all[i];
      if (listed(*c, true)) fn(c);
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
    const TypeList* list = componentsOf(T::staticType());
    if (!list) return nullptr;
    for (Component* c : list->all) {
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
  /// Whether a loadScene() waits for the end of the next step.
  [[nodiscard]] bool scenePending() const { return scenePending_; }
  /// Where scenes come from; the asset layer installs its loader at start-up.
  void setSceneSource(SceneSource* source) { sceneSource_ = source; }
  [[nodiscard]] const std::string& sceneName() const { return sceneName_; }
  /// Heard with the scene's name once a loaded scene's creation hooks have all run and
  /// before any of its first frames: what the game puts back into a scene goes in here.
  static inline Signal<const std::string&> sceneBuilt;
  /// Heard with the scene's name once the old scene is gone and before the new one is
  /// built: what a fresh start needs to arrive at this same moment is all there is.
  static inline Signal<const std::string&> sceneLoading;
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
  /// Something was added, destroyed, activated, deactivated, enabled, disabled or started.
  static void activityChanged() { ++activityVersion_; }
  /// The same for one component, which also counts for its type and each base type.
  static void activityChanged(const Component& c) {
    ++activityVersion_;
    for (const TypeInfo* t = c.type_; t; t = t->base) ++t->activity;
  }
  /// Changes whenever a component of the type (or a derived one) is added, destroyed,
  /// switched or started: a reader of one kind need not notice a battle's flashes.
  [[nodiscard]] static std::uint64_t activityVersion(const TypeInfo& type) { return type.activity; }
  /// Changes whenever activityChanged is called: a per-frame reader may keep what it derives
  /// from which components are active while it stays the same.
  [[nodiscard]] static std::uint64_t activityVersion() { return activityVersion_; }

 private:
  World() = default;
  void runStarts();
  void runUpdates();
  void endOfFrame();
  void destroyNow(GameObject* object);
  void activateComponents(GameObject* object);
  void collectGarbage();
  /// The components of a kind in creation order, with the positions of the listed ones as
  /// they stood at one activity version. The positions are kept only for a list whose
  /// activity stood still between two walks, so a frame that changes things constantly (a
  /// battle) pays nothing for keeping them.
  struct TypeList {
    const TypeInfo* type = nullptr;  ///< whose activity the positions follow; null: all
    std::vector<Component*> all;
    std::vector<std::uint32_t> active;
    std::uint64_t activeAt = ~std::uint64_t{0};  ///< version that active was made at
    std::uint64_t seenAt = ~std::uint64_t{0};    ///< version at the last walk
  };
  [[nodiscard]] TypeList* componentsOf(const TypeInfo& type) const;
  /// Whether list.active holds the positions of those that keep() now, making it so when
  /// the activity has not changed since the last walk.
  static bool keepsActive(TypeList& list, bool (*keep)(const Component&));
  [[nodiscard]] static std::uint64_t versionOf(const TypeList& list) {
    return list.type ? list.type->activity : activityVersion_;
  }
  /// Calls fn for each component of the list that keep() admits, in order, by index over
  /// the count at the start (fn may add components). While nothing changes, only the kept
  /// positions are visited; once fn changes anything, the rest is checked one by one.
  template <class F>
  static void walkActive(TypeList& list, bool (*keep)(const Component&), F&& fn) {
    std::size_t n = list.all.size();
    std::size_t from = 0;
    if (keepsActive(list, keep)) {
      const std::uint64_t version = versionOf(list);
      std::size_t k = 0;
      for (; k < list.active.size(); ++k) {
        // Read before fn, which may remake the kept list once it has changed anything.
        // Admitted when kept, and nothing changed since: no need to look again.
        std::size_t at = list.active[k];
        fn(list.all[at]);
        if (versionOf(list) != version) {
          from = at + 1;
          break;
        }
      }
      if (k == list.active.size()) return;
    }
    for (std::size_t i = from; i < n; ++i) {
      Component* c = list.all[i];
      if (keep(*c)) fn(c);
    }
  }
  static bool listedActive(const Component& c) { return listed(c, false); }
  static bool updates(const Component& c) { return c.started_ && c.isActiveAndEnabled(); }
  [[nodiscard]] static bool listed(const Component& c, bool includeInactive) {
    if (c.destroying_ || c.owner_->destroying_) return false;
    return includeInactive || c.owner_->activeInHierarchy();
  }

  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<Component*> components_;  ///< creation order
  /// Those with a frame hook, in creation order; kept positions: the started, active ones.
  TypeList updatable_;
  /// Every component under its type and each base type, in creation order.
  mutable std::unordered_map<const TypeInfo*, TypeList> byType_;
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
  static inline std::uint64_t activityVersion_ = 0;
};

}  // namespace engine
