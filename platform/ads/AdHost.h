#pragma once
// The host platform's advertising service and system-information query, as the game sees
// them: adverts are small handles, every answer comes back later through a callback, on the
// game's thread, from pump(), which the front end calls once a frame before the world's step.
//
// The base class keeps what every host has in common (the advert objects, their listeners,
// the callbacks of calls still waiting, and a record of the calls received) so that a host
// implementation only decides when and how to answer: the simulated host from a script or a
// fixed mode, the web bridge from the page's host script, the desktop stand-in from a clock.
//
// The record keeps the newest MAX_CALLS calls and counts those it dropped, so a long game
// holds it in bounded memory.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::ads {

/// A host advert; 0 is none. Calls on a destroyed or unknown advert are harmless.
using AdHandle = int;

enum class AdKind { Banner, Custom, RewardedVideo };

/// Placement of an advert, in the units of the system information's screen size.
struct AdStyle {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

using SizeCallback = std::function<void(double width, double height)>;
/// Answer of a load or show, and of an error listener: a code (0 on success) and a message.
using ResultCallback = std::function<void(int code, const std::string& message)>;
using RewardCallback = std::function<void(int reward)>;
/// ended: the video was watched to its end.
using CloseCallback = std::function<void(bool ended, const std::string& message)>;

/// One call the host received, with its arguments, in the order received.
struct AdCall {
  std::string op;      ///< "systemInfo", "createBanner", "createCustom", "createRewardedVideo",
                       ///< "setPosition", "load", "show", "hide", "destroy"
  AdHandle ad = 0;     ///< the advert acted on or created; 0 for systemInfo
  std::string unit;    ///< advert unit identifier, on creation
  AdStyle style;       ///< on creation and setPosition (width, height: banner only)
  int refresh = 0;     ///< banner refresh interval, seconds
  std::string layout;  ///< the caller's name for a custom advert's layout
};

struct AdState {
  AdKind kind = AdKind::Banner;
  std::string unit;
  AdStyle style;
  std::string layout;  ///< a custom advert's layout, as its caller named it
  bool shown = false;
  bool destroyed = false;
  SizeCallback onResize;
  RewardCallback onLoad;
  ResultCallback onError;
  CloseCallback onClose;
};

/// What the host's numbering and books hold at a moment, without the callbacks: enough for
/// another run to take up where this one stood (a replay from a scene load).
struct AdHostState {
  struct Advert {
    AdHandle ad = 0;
    AdKind kind = AdKind::Banner;
    std::string unit;
    AdStyle style;
    std::string layout;
    bool shown = false;
  };
  struct Waiting {
    int request = 0;
    AdHandle ad = 0;
    bool show = false;    ///< a show; otherwise a load
    std::string purpose;  ///< the caller's name for what the answer is for
  };
  AdHandle nextAd = 1;
  int nextRequest = 1;
  std::vector<Advert> live;      ///< in creation order
  std::vector<Waiting> waiting;  ///< oldest first
  bool sizeAsked = false;        ///< a system information query is waiting
};

class AdHost {
 public:
  /// Calls the record keeps; older ones are dropped, oldest first.
  static constexpr std::size_t MAX_CALLS = 1000;
  /// Destroyed adverts whose state is still kept (advert() then says destroyed, and later
  /// null), and requests left waiting (a host that never answers drops the oldest first).
  static constexpr std::size_t MAX_DESTROYED_KEPT = 64;
  static constexpr std::size_t MAX_WAITING = 256;

  virtual ~AdHost() = default;

  /// The installed host; a simulated host that finishes every video until one is installed.
  static AdHost& get();
  /// Replaces the host (null puts the default back). Callbacks still waiting are dropped.
  static void install(std::unique_ptr<AdHost> host);

  // [SECTION] Host operations
  void querySystemInfo(SizeCallback onSuccess);
  AdHandle createBanner(const std::string& unit, int refreshSeconds, AdStyle style);
  AdHandle createCustom(const std::string& unit, int left, int top, bool fixed,
                        std::string_view layout = {});
  AdHandle createRewardedVideo(const std::string& unit);
  /// Moves an advert; the banner's style left and top after its resize report.
  void setPosition(AdHandle ad, int left, int top);
  /// Either callback may be empty; exactly one is called when the load ends. The purpose
  /// names what the answer is for, so that a run taking up this host's state can give the
  /// request its callbacks again (rebind()).
  void load(AdHandle ad, ResultCallback onSuccess, ResultCallback onFailure,
            std::string_view purpose = {});
  void show(AdHandle ad, ResultCallback onSuccess, ResultCallback onFailure,
            std::string_view purpose = {});
  void hide(AdHandle ad);
  void destroy(AdHandle ad);
  void onResize(AdHandle ad, SizeCallback listener);
  void onLoad(AdHandle ad, RewardCallback listener);
  void onError(AdHandle ad, ResultCallback listener);
  void onClose(AdHandle ad, CloseCallback listener);

  /// Adverts are switched off for this run: the adapter is to create none.
  [[nodiscard]] virtual bool switchedOff() const { return false; }

  /// Delivers the answers that are due; realSeconds is the unscaled time since the last call.
  virtual void pump(double realSeconds) = 0;

  /// The newest calls received, oldest first.
  [[nodiscard]] const std::deque<AdCall>& calls() const { return calls_; }
  /// Calls dropped from the head of the record.
  [[nodiscard]] std::uint64_t droppedCalls() const { return droppedCalls_; }
  /// The advert's state, or null for none.
  [[nodiscard]] const AdState* advert(AdHandle ad) const;
  /// Live (created and not destroyed) adverts, in creation order.
  [[nodiscard]] std::vector<AdHandle> liveAdverts() const;

  // [SECTION] Taking up another run's state
  [[nodiscard]] AdHostState state() const;
  /// Takes up a state on a host that has made nothing yet: its live adverts under their
  /// handles, with no listeners until their owner sets them again, and its waiting requests
  /// with no callbacks until rebind(). False, changing nothing, on a host already in use.
  bool resume(const AdHostState& state);
  /// Gives a waiting request its callbacks again; false when it is not waiting.
  bool rebind(int request, ResultCallback onSuccess, ResultCallback onFailure);

 protected:
  // What an implementation decides. Requests carry an id answered through answer().
  virtual void requestSystemInfo() = 0;
  virtual void requestLoad(AdHandle ad, int request) = 0;
  virtual void requestShow(AdHandle ad, int request) = 0;
  /// An advert was created, moved, shown, hidden or destroyed: for hosts that draw it.
  virtual void changed(AdHandle /*ad*/, const AdCall& /*call*/) {}
  /// A request taken up by resume(), already asked of the host in the run it came from.
  virtual void resumed(AdHandle /*ad*/, int /*request*/, bool /*show*/) {}

  // Answers, to be called from pump().
  void answerSystemInfo(double width, double height);
  void answer(int request, bool ok, int code, const std::string& message);
  void reportResize(AdHandle ad, double width, double height);
  void reportLoad(AdHandle ad, int reward);
  void reportError(AdHandle ad, int code, const std::string& message);
  void reportClose(AdHandle ad, bool ended, const std::string& message);
  /// True when a waiting load had no failure callback: its failure goes to the error listener.
  [[nodiscard]] bool hasFailureCallback(int request) const;
  /// Whether a request is still waiting.
  [[nodiscard]] bool waiting(int request) const { return requests_.count(request) != 0; }

 private:
  AdHandle create(AdKind kind, AdCall call);
  /// Adds a call to the record and drops the oldest past MAX_CALLS; the call as recorded.
  const AdCall& record(AdCall call);
  AdState* live(AdHandle ad);
  int request(AdHandle ad, ResultCallback ok, ResultCallback fail, bool show,
              std::string_view purpose);

  struct Request {
    AdHandle ad = 0;
    ResultCallback ok;
    ResultCallback fail;
    bool show = false;
    std::string purpose;
  };
  std::deque<AdCall> calls_;
  std::uint64_t droppedCalls_ = 0;
  std::map<AdHandle, AdState> adverts_;
  std::deque<AdHandle> destroyed_;  ///< oldest first
  std::map<int, Request> requests_;
  std::vector<SizeCallback> systemInfo_;
  AdHandle nextAd_ = 1;
  int nextRequest_ = 1;
};

}  // namespace engine::ads
