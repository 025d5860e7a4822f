#pragma once
// Where the follow camera stands to show a catapult throw: behind the catapult, looking down
// the line to the target at a slant, far enough back that the stone and the whole ring it
// hurts fit in the picture with room to spare on the narrowest phone screen the game lays
// out for. The pose is a pure function of the stone, so following it frame by frame moves
// the camera as smoothly as the stone moves.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace 投石取景 {

struct 机位 {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Degrees the camera looks down from level.
inline constexpr float 俯角 = 45.0f;
/// The narrowest screen (width over height) the framing allows for: a tall phone.
inline constexpr float 最窄宽高比 = 0.46f;
/// Of the picture's half width and half height, the share the framed points may fill.
inline constexpr float 留边 = 0.8f;
/// The camera comes no nearer to the middle of the shot than this, world units.
inline constexpr float 最近距离 = 20.0f;

/// For a camera of that vertical field of view (degrees): `from` is the catapult, `stone`
/// the shot (or the arm's cup before the release), `target` the landing point and `ring`
/// the radius around it the shot hurts.
[[nodiscard]] 机位 取景(glm::vec3 from, glm::vec3 stone, glm::vec3 target, float ring,
                        float fieldOfView);

}  // namespace 投石取景
