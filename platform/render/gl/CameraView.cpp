/*
 * Derives a camera's axes, view and projection from its object's position and rotation, replacing
 * unusable clip and aspect values.
 */
#include "platform/render/gl/CameraView.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::gl {

CameraView CameraView::of(const Camera& camera, float widthPerHeight) {
  const GameObject& object = camera.gameObject();
  CameraView v;
  v.position = object.position();
  // The object's scale must not squash the view, so only its position and turn count.
  glm::quat turn = object.rotation();
  v.right = turn * glm::vec3(1, 0, 0);
  v.up = turn * glm::vec3(0, 1, 0);
  v.forward = turn * glm::vec3(0, 0, 1);
  v.view = glm::lookAtLH(v.position, v.position + v.forward, v.up);
  // Near must stay above zero for the perspective depth to work, and far must lie beyond it: near
  // 0.3 with far 0.1 gives far 1.3.
  float nearClip = camera.nearClip > 1e-4f ? camera.nearClip : 1e-4f;
  float farClip = camera.farClip > nearClip ? camera.farClip : nearClip + 1.0f;
  v.projection =
      glm::perspectiveLH_NO(glm::radians(camera.fieldOfView),
                            widthPerHeight > 0 ? widthPerHeight : 1.0f, nearClip, farClip);
  v.viewProjection = v.projection * v.view;
  return v;
}

}  // namespace engine::gl
