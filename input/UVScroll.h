#pragma once
// Scrolls the texture of its object's renderer (water, a banner) by a speed per second.
#include "platform/reflect/Reflect.h"
#include "platform/render/MeshRenderer.h"

class UVScroll : public engine::Component {
  ENGINE_COMPONENT(UVScroll)
 public:
  float SpeedX = 0;
  float SpeedY = 0;
  float Direction = 0;  ///< 1 or -1 in the scene; 0 stands still

  void onStart() override;
  void onUpdate() override;

 private:
  engine::Ref<engine::MeshRenderer> material;  ///< the renderer whose material scrolls
  float deltX = 0;
  float deltY = 0;
};
