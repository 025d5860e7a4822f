// The renderer's view of the scene and the pointer's ray agree with the world's left-handed
// axes: what lies right of the camera is drawn on the right, and a touch on a drawn point
// casts its ray through that point.
#include <gtest/gtest.h>

#include "platform/input/CameraRay.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/CameraView.h"
#include "tests/support/TestWorld.h"

namespace {

class CameraViewTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject* o = world().createObject("Main Camera");
    camera = o->addComponent<engine::Camera>();
    camera->fieldOfView = 50;
    o->setPosition({3, 12, -14});
    o->lookAt({3, 0, 2});
  }
  /// Normalised device coordinates of a world point.
  glm::vec3 ndc(const engine::gl::CameraView& v, glm::vec3 p) const {
    glm::vec4 clip = v.viewProjection * glm::vec4(p, 1);
    EXPECT_GT(clip.w, 0) << "behind the camera";
    return glm::vec3(clip) / clip.w;
  }
  engine::Camera* camera = nullptr;
  const glm::vec2 screen{390, 844};
};

}  // namespace

TEST_F(CameraViewTest, DrawsTheWorldUnmirroredAroundWhatTheCameraLooksAt) {
  auto view = engine::gl::CameraView::of(*camera, screen.x / screen.y);
  glm::vec3 centre = ndc(view, {3, 0, 2});
  EXPECT_NEAR(centre.x, 0, 1e-4);
  EXPECT_NEAR(centre.y, 0, 1e-4);
  EXPECT_GT(centre.z, -1);
  EXPECT_LT(centre.z, 1);
  // The camera looks along +z, so +x is to its right and +y up.
  EXPECT_GT(ndc(view, {5, 0, 2}).x, 0.05f);
  EXPECT_GT(ndc(view, {3, 2, 2}).y, 0.05f);
  // Farther along the view is deeper.
  EXPECT_GT(ndc(view, {3, 0, 30}).z, centre.z);
}

TEST_F(CameraViewTest, APointersRayPassesThroughThePointDrawnUnderIt) {
  auto view = engine::gl::CameraView::of(*camera, screen.x / screen.y);
  for (glm::vec3 p :
       {glm::vec3(3, 0, 2), glm::vec3(-6, 0, 9), glm::vec3(8, 3, -2), glm::vec3(0, 0, 25)}) {
    SCOPED_TRACE(testing::Message() << p.x << "," << p.y << "," << p.z);
    glm::vec3 d = ndc(view, p);
    glm::vec2 pixel((d.x + 1) * 0.5f * screen.x, (1 - d.y) * 0.5f * screen.y);
    auto ray = engine::cameraRay(camera, pixel, screen);
    ASSERT_TRUE(ray);
    glm::vec3 toPoint = p - ray->origin;
    glm::vec3 offRay = toPoint - ray->direction * glm::dot(toPoint, ray->direction);
    EXPECT_LT(glm::length(offRay), 1e-3f * glm::length(toPoint));
  }
  EXPECT_FALSE(engine::cameraRay(nullptr, {1, 1}, screen));
  EXPECT_FALSE(engine::cameraRay(camera, {1, 1}, {0, 0}));
}
