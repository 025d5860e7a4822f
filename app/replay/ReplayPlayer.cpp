/*
 * Sets the game up as a recording says, then hands its frames to the loop one at a time. start()
 * must have returned true before next() is called: it fills the store, picks the advert host,
 * restores the random source and loads the scene, while next() only queues input and reports the
 * step. Recorded advert answers travel from next() through the shared host pointer and are
 * delivered at the host's next pump(). Screen size carries over from frame to frame until a
 * recorded change.
 */
#include "app/replay/ReplayPlayer.h"

#include <memory>

#include "app/GameSetup.h"
#include "app/replay/Checkpoint.h"
#include "platform/ads/SimulatedAdHost.h"
#include "platform/ads/WebAdHost.h"
#include "platform/log/Log.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/store/KeyValueStore.h"

namespace replay {
namespace {

// The web bridge with the page's answers taken from the recording, each in its frame.
class RecordedAdHost : public engine::ads::WebAdHost {
 public:
  explicit RecordedAdHost(bool off) : off_(off) {}
  [[nodiscard]] bool switchedOff() const override { return off_; }
  // The real time passed in is ignored; what was queued is the only trigger. The text is cleared
  // after both uses, so one batch is delivered once however often this runs.
  void pump(double /*realSeconds*/) override {
    // Heard as the page's would be, so that a replay recorded again keeps them.
    if (!due_.empty() && answersHeard) answersHeard(due_);
    if (!due_.empty()) deliver(due_);
    due_.clear();
  }
  // Replaces what is waiting instead of adding to it, so pump() has to run between two frames that
  // carry answers.
  void queue(const std::string& answers) { due_ = answers; }

 private:
  bool off_;
  std::string due_;
};

// Null when the recording used the simulated host; next() then passes no answers on.
RecordedAdHost* recordedHost = nullptr;

}  // namespace

bool ReplayPlayer::start(const std::string& saveDirName, const std::string& assetDir,
                         std::string& error) {
  if (saveDirName.empty()) scratch_.emplace();
  const std::filesystem::path saveDir =
      scratch_ ? scratch_->path : std::filesystem::path(saveDirName);
  const Start& s = recording_.start;
  std::error_code ec;
  if (std::filesystem::exists(saveDir / "store.json", ec)) {
    error = "the folder " + saveDir.string() +
            " holds a store already; a replay starts from the recorded one in an empty folder";
    return false;
  }
  if (!s.overlay.empty() && assetDir.empty()) {
    engine::Log::error("the recorded page overrode " + std::to_string(s.overlay.size()) +
                       " asset files; without --assets holding them the replay may differ");
  }
  configureAssets(assetDir);
  engine::KeyValueStore::open(saveDir);
  for (const auto& [key, text] : s.store) engine::KeyValueStore::setString(key, text);
  configureLanguage(s.deviceLanguage, s.namedLanguage);
  if (s.host == AdHostKind::Web) {
    auto host = std::make_unique<RecordedAdHost>(s.adsOff);
    // Taken before the move, since install() receives the ownership and next() still needs to
    // reach queue().
    recordedHost = host.get();
    engine::ads::AdHost::install(std::move(host));
  } else {
    recordedHost = nullptr;
    engine::ads::AdHost::install(
        std::make_unique<engine::ads::SimulatedAdHost>(engine::ads::AdMode::Finish));
  }
  // Seeding comes before restore(), as seeding afterwards would reset a random state taken up from
  // a later scene load.
  engine::Random::seed(s.seed);
  // A recording kept from a later scene load takes up that moment's state.
  if (!restore(s, error)) return false;
  if (s.screen) screen_ = *s.screen;
  // Kept for the first next(), because no frame loop is at hand here.
  holdAtStart_ = s.hold;
  keysAtStart_ = s.keys;
  // Loaded last, so the scene's first code already finds the recorded store, language, advert host
  // and random state.
  if (!engine::World::get().loadSceneNow(s.scene)) {
    error = "cannot start the scene " + s.scene;
    return false;
  }
  return true;
}

bool ReplayPlayer::next(FrameLoop& loop, double& step, glm::ivec2& screen) {
  if (next_ >= recording_.frames.size()) return false;
  if (next_ == 0) {
    // The input in force where the kept part begins.
    if (keysAtStart_ != std::array<int, 4>{}) loop.replayKeys(keysAtStart_);
    if (holdAtStart_) loop.holdSceneLoads(true);
    const Start& s = recording_.start;
    if (!s.pointers.empty()) loop.replayHeldPointers(s.pointers, s.joystickBase, s.joystickKnob);
  }
  // From here played() counts this frame, though the loop has yet to run it.
  const Frame& f = recording_.frames[next_++];
  if (f.screen) screen_ = *f.screen;
  // Letting go comes before this frame's pointers and keys; the other way round it would drop a
  // finger that went down in the same frame.
  if (f.cancel) loop.cancelPointers();
  for (const PointerEvent& p : f.pointers) loop.replayPointer(p);
  if (f.keys) loop.replayKeys(*f.keys);
  if (f.hold) loop.holdSceneLoads(*f.hold);
  if (recordedHost && !f.adAnswers.empty()) recordedHost->queue(f.adAnswers);
  // Microseconds to seconds: 20000 becomes 0.02.
  step = static_cast<double>(f.micros) / 1e6;
  screen = screen_;
  return true;
}

}  // namespace replay
