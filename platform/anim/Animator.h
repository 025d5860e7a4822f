#pragma once
// The animator: named states with a length and a loop flag, switched by cross-fade, each
// played as a procedural motion of the object's model (run bob, swing, fall...). Clip
// events fire by name at set points of a state as by-name messages to the components of
// the animator's own object. A state that does not loop holds its last pose.
//   {"type":"Animator", "defaultState":"待机", "states":[
//     {"name":"攻击", "length":0.8, "loop":false, "motion":"swing",
//      "events":[{"name":"攻击触发","time":0.5},{"name":"创建攻击特效","time":0.5}]}]}
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

namespace engine {

struct AnimEvent {
  std::string name;
  float time = 0;  ///< seconds from the start of the state
};

struct AnimState {
  std::string name;
  float length = 1.0f;  ///< seconds
  bool loop = true;
  std::string motion = "idle";  ///< idle, run, swing, fall, gallop, launch, bounce
  std::vector<AnimEvent> events;
};

class Animator : public Component {
  ENGINE_COMPONENT(Animator)
 public:
  std::vector<AnimState> states;
  std::string defaultState;
  float speed = 1.0f;

  /// Switches to the state; transition is a fraction of the new state's length over which
  /// the old pose blends out (0: at once). Restarts the state even when it is current.
  void crossFade(const std::string& state, float transition = 0.0f);
  /// Switches to the state at once unless it is already the current one, so a caller
  /// may ask for the same state every frame without restarting it.
  void play(const std::string& state);
  [[nodiscard]] const std::string& currentState() const { return current_; }
  /// Seconds since the current state started.
  [[nodiscard]] float stateTime() const { return time_; }
  [[nodiscard]] const AnimState* findState(const std::string& name) const;

  void onCreate() override;
  /// Advanced by the animation system after the frame hooks.
  void advance(float dt);
  /// The pose of the model for the renderer: offset, rotation (degrees) and scale. Worked
  /// out when asked for, as only drawing needs it: a headless run never pays for it.
  [[nodiscard]] glm::vec3 poseOffset() const {
    computePose();
    return poseOffset_;
  }
  [[nodiscard]] glm::vec3 poseRotation() const {
    computePose();
    return poseRotation_;
  }

 private:
  /// The pose of the current state at its time, unless it is known already.
  void computePose() const;
  /// findState(current_), found again only when the state at the place found last is
  /// another.
  [[nodiscard]] const AnimState* stateNow() const;
  void fireEvents(const AnimState& state, float from, float to, bool fromStart);
  std::string current_;
  mutable std::size_t currentAt_ = 0;  ///< where stateNow found current_ last
  float time_ = 0;
  bool fresh_ = false;              ///< no step since the switch: an event at 0 is still due
  unsigned switches_ = 0;           ///< bumped by every switch, to notice one made by a receiver
  mutable bool poseKnown_ = false;  ///< poseOffset_ and poseRotation_ hold for state and time
  mutable glm::vec3 poseOffset_{0.0f};
  mutable glm::vec3 poseRotation_{0.0f};
  glm::vec3 blendOffset_{0.0f};  ///< the pose at the switch, blended out
  glm::vec3 blendRotation_{0.0f};
  float blendLength_ = 0;  ///< seconds; 0 when not blending
};

template <>
struct FieldCodec<AnimEvent> {
  static void load(AnimEvent& e, const Json& j, LoadContext& ctx);
  static Json dump(const AnimEvent& e);
};
template <>
struct FieldCodec<AnimState> {
  static void load(AnimState& s, const Json& j, LoadContext& ctx);
  static Json dump(const AnimState& s);
};

}  // namespace engine
