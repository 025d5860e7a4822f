#pragma once
// A UI tree on a scene object. In the world (the default) it is a panel in the 3D scene
// at the object's position, facing the camera: health bars, payment bars, lock panels. On
// the screen it is a child of the screen root while the object is active: the HUD, the
// login screen, dialogs. The tree is made when the component is created.
//   {"type": "UIPanel", "package": "Bar", "component": "血条", "pixelsPerUnit": 100,
//    "size": [120, 16], "mode": "World"}
#include <glm/glm.hpp>
#include <memory>
#include <string>

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"

namespace engine::ui {

class GComponent;

enum class UIPanelMode { World, Screen };

class UIPanel : public Component {
  ENGINE_COMPONENT(UIPanel)
 public:
  std::string package;        ///< "Bar": the package "UI/Bar"
  std::string componentName;  ///< "血条"; the field is "component"
  float pixelsPerUnit = 100;  ///< panel pixels per world unit
  glm::vec2 size{0.0f};       ///< panel pixels; 0 x 0 keeps the component's own size
  UIPanelMode mode = UIPanelMode::World;
  /// Left out of the picture by a layout of the world's labels (it would cover another
  /// label or the HUD); the game's own showing and hiding is the object's active flag.
  bool laidAside = false;

  /// The panel's tree. Never null: when the package or component is missing (an error
  /// is logged) it is an empty component, so look-ups answer null instead of crashing.
  [[nodiscard]] GComponent* ui() const { return ui_.get(); }
  [[nodiscard]] const std::shared_ptr<GComponent>& uiShared() const { return ui_; }
  /// Whether the renderer draws it in the scene this frame (active, enabled, world mode,
  /// not laid aside).
  [[nodiscard]] bool shownInWorld() const;
  /// Makes the tree again from package and componentName (they changed).
  void reload();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  void detachFromScreen();

  std::shared_ptr<GComponent> ui_;
};

}  // namespace engine::ui

ENGINE_ENUM_NAMES_OF(engine::ui::UIPanelMode, World, Screen);
