#pragma once
// A scene's progress: what the player built and carries inside the scene being played, kept
// under the store key "Progress" beside the player record (whose stored form and save
// moments stay as they are), so that a closed tab or a killed app comes back where it was:
//
//   {"version":1,"scene":"Game_1","global":{"主城等级":2,"新手引导步骤列表":[...]},
//    "stage":1,"buildings":{"PATH":{"level":2,"gold":10,"food":0,...}},"plots":[...],...}
//
// The core owns the text, its version and when it is written; each layer above puts in and
// takes back its own part (a 部分 registered at start-up), since the core cannot see the
// buildings or the units. Objects are named by their paths in the scene, with "#n" after a
// path that n earlier objects of the same kind share.
//
// Written at the moments that matter (a level reached, a plot bought, a stage or scene
// change, a capture), at most every 10 s of play while anything changed, and when the
// front end stops or hides. Progress that cannot be read, is from another version or names
// a scene that is gone is kept aside under "Progress.bad", logged once, and the scene starts
// fresh; an object it names that is missing is skipped with one error.
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Component;
}

class 场景进度 {
 public:
  using Json = nlohmann::ordered_json;
  static constexpr int VERSION = 1;
  static constexpr const char* KEY = "Progress";
  static constexpr const char* BAD_KEY = "Progress.bad";
  /// Seconds of play between two looks at whether anything changed.
  static constexpr double 定时保存间隔 = 10;

  /// One layer's share: 收集 adds its keys to the progress, 恢复 takes them back into the
  /// scene just built (after every creation hook, before any first frame).
  struct 部分 {
    std::string 名称;
    int 顺序 = 0;  ///< lower first, when restoring and when gathering
    std::function<void(Json&)> 收集;
    std::function<void(const Json&)> 恢复;
    /// Whether a change in this share alone is worth a write (a cool-down counting down is
    /// not; it goes along with whatever else is written).
    bool 计入变化 = true;
  };
  /// Registers a layer's share; called from a static initialiser of that layer.
  static bool 注册(部分 part);

  /// The scene a readable progress of this version names; none when there is none.
  [[nodiscard]] static std::optional<std::string> 存档场景();
  /// The next playable scene built restores the stored progress (the title's continue).
  static void 请求继续();
  /// A new game: the progress goes; the player record stays.
  static void 清除();

  /// The scene was won and the next one is on its way: a playable one then replaces the
  /// progress, any other (the ending) clears it, since nothing is left to continue.
  static void 场景完成();
  /// Written at the end of this frame (a level reached, a capture, a stage).
  static void 尽快保存();
  /// Written now, when a playable scene is running; nothing otherwise.
  static void 保存();
  /// How many times 保存 has looked at the progress since the program started (a
  /// benchmark tells the periodic look's frames from the others by it).
  [[nodiscard]] static long 保存次数();
  /// One frame of play (from the start-up component): the saves asked for, and the
  /// periodic look.
  static void 每帧(double 秒);

  /// The progress as it stands in the running scene.
  [[nodiscard]] static Json 收集();
  /// The version, the scene and the shares that count as changes (or those that do not).
  [[nodiscard]] static Json 收集部分(bool 计入变化);
  /// Keys for components of one kind, in the order given: their paths, "#n" on repeats.
  [[nodiscard]] static std::vector<std::string> 路径(const std::vector<engine::Component*>& list);
  /// Reports one missing object of the progress (once per restore, per path).
  static void 缺少对象(const std::string& 种类, const std::string& path);

  /// The scene just built is a playable one (its start-up ran); called by the start-up.
  static void 场景开始();
  /// Every creation hook of a loaded scene has run (the world's signal): restores the
  /// stored progress when a continue was asked for, else saves the fresh start.
  static void 场景建成(const std::string& name);
  /// Forgets the run's state (tests).
  static void 重置();
  /// The run's flags that outlive a scene load (a continue asked for, a scene won, the text
  /// last written) as one object, and back: a recorded session resumes at a later scene.
  [[nodiscard]] static Json 会话();
  static void 恢复会话(const Json& j);
};
