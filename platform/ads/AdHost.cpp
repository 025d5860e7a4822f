/*
 * Keeps the books of an advertising host: a bounded log of calls, the adverts with their
 * listeners, and the requests still waiting. An operation is logged and booked before changed,
 * requestLoad, requestShow or requestSystemInfo passes it on. Results come back through answer,
 * for one request by its id, or through the report functions, for an advert's lasting listeners.
 * The books can be copied out with state and taken up by an unused host with resume, after which
 * rebind supplies the callbacks.
 */
#include "platform/ads/AdHost.h"

#include "platform/ads/SimulatedAdHost.h"

namespace engine::ads {
namespace {
std::unique_ptr<AdHost>& installed() {
  static std::unique_ptr<AdHost> host;
  return host;
}
AdCall callOf(const char* op, AdHandle ad = 0) {
  AdCall call;
  call.op = op;
  call.ad = ad;
  return call;
}
}  // namespace

AdHost& AdHost::get() {
  auto& host = installed();
  // Filled on demand, so after install(nullptr) the next call builds a new simulated host. A
  // reference handed out here does not outlive a later install.
  if (!host) host = std::make_unique<SimulatedAdHost>(AdMode::Finish);
  return *host;
}

void AdHost::install(std::unique_ptr<AdHost> host) {
  installed() = std::move(host);
}

// [SECTION] Host operations

const AdCall& AdHost::record(AdCall call) {
  calls_.push_back(std::move(call));
  // The oldest calls leave first and are counted, so a call's place in the whole run can still be
  // told: after 3 drops, index 0 holds the fourth call.
  while (calls_.size() > MAX_CALLS) {
    calls_.pop_front();
    ++droppedCalls_;
  }
  return calls_.back();
}

void AdHost::querySystemInfo(SizeCallback onSuccess) {
  record(callOf("systemInfo"));
  systemInfo_.push_back(std::move(onSuccess));
  requestSystemInfo();
}

AdHandle AdHost::create(AdKind kind, AdCall call) {
  AdHandle ad = nextAd_++;
  call.ad = ad;
  AdState& state = adverts_[ad];
  state.kind = kind;
  state.unit = call.unit;
  state.style = call.style;
  state.layout = call.layout;
  changed(ad, record(std::move(call)));
  return ad;
}

AdHandle AdHost::createBanner(const std::string& unit, int refreshSeconds, AdStyle style) {
  AdCall call = callOf("createBanner");
  call.unit = unit;
  call.style = style;
  call.refresh = refreshSeconds;
  return create(AdKind::Banner, std::move(call));
}

AdHandle AdHost::createCustom(const std::string& unit, int left, int top, bool fixed,
                              std::string_view layout) {
  (void)fixed;  // adverts here never stay fixed while the page scrolls: there is no scrolling
  AdCall call = callOf("createCustom");
  call.unit = unit;
  call.style = {left, top, 0, 0};
  call.layout = std::string(layout);
  return create(AdKind::Custom, std::move(call));
}

AdHandle AdHost::createRewardedVideo(const std::string& unit) {
  AdCall call = callOf("createRewardedVideo");
  call.unit = unit;
  return create(AdKind::RewardedVideo, std::move(call));
}

// Unknown and destroyed handles both give null, so the operations treat them alike; advert still
// finds a destroyed one until it is pushed out of destroyed_.
AdState* AdHost::live(AdHandle ad) {
  auto it = adverts_.find(ad);
  return it == adverts_.end() || it->second.destroyed ? nullptr : &it->second;
}

const AdState* AdHost::advert(AdHandle ad) const {
  auto it = adverts_.find(ad);
  return it == adverts_.end() ? nullptr : &it->second;
}

std::vector<AdHandle> AdHost::liveAdverts() const {
  std::vector<AdHandle> out;
  for (const auto& [ad, state] : adverts_) {
    if (!state.destroyed) out.push_back(ad);
  }
  return out;
}

void AdHost::setPosition(AdHandle ad, int left, int top) {
  AdState* state = live(ad);
  AdCall call = callOf("setPosition", ad);
  if (state) {
    state->style.left = left;
    state->style.top = top;
    call.style = state->style;
  }
  // A call on a dead handle is logged too, but without the position, and changed is not told.
  const AdCall& recorded = record(std::move(call));
  if (state) changed(ad, recorded);
}

int AdHost::request(AdHandle ad, ResultCallback ok, ResultCallback fail, bool show,
                    std::string_view purpose) {
  int id = nextRequest_++;
  // A request pushed out by the limit gets neither callback, and a late answer to its id is
  // ignored.
  requests_[id] = {ad, std::move(ok), std::move(fail), show, std::string(purpose)};
  // Ids grow, so the map's first entry has waited longest.
  while (requests_.size() > MAX_WAITING) requests_.erase(requests_.begin());
  return id;
}

void AdHost::load(AdHandle ad, ResultCallback onSuccess, ResultCallback onFailure,
                  std::string_view purpose) {
  record(callOf("load", ad));
  // Registered before the host is asked, since answer drops an id it does not know and the host
  // may answer at once. For a dead advert the failure callback runs before load returns.
  int id = request(ad, std::move(onSuccess), std::move(onFailure), false, purpose);
  if (live(ad)) {
    requestLoad(ad, id);
  } else {
    answer(id, false, 1, "the advert is destroyed");
  }
}

void AdHost::show(AdHandle ad, ResultCallback onSuccess, ResultCallback onFailure,
                  std::string_view purpose) {
  const AdCall& call = record(callOf("show", ad));
  int id = request(ad, std::move(onSuccess), std::move(onFailure), true, purpose);
  if (AdState* state = live(ad)) {
    // Banners and custom adverts go on screen at once; a video's show waits for its host.
    if (state->kind != AdKind::RewardedVideo) state->shown = true;
    changed(ad, call);
    requestShow(ad, id);
  } else {
    answer(id, false, 1, "the advert is destroyed");
  }
}

void AdHost::hide(AdHandle ad) {
  const AdCall& call = record(callOf("hide", ad));
  if (AdState* state = live(ad)) {
    state->shown = false;
    changed(ad, call);
  }
}

void AdHost::destroy(AdHandle ad) {
  const AdCall& call = record(callOf("destroy", ad));
  if (AdState* state = live(ad)) {
    state->shown = false;
    state->destroyed = true;
    // Listeners may hold their owner; a destroyed advert tells nobody again.
    state->onResize = nullptr;
    state->onLoad = nullptr;
    state->onError = nullptr;
    state->onClose = nullptr;
    changed(ad, call);
    destroyed_.push_back(ad);
    // Destroyed adverts stay readable through advert for a while; the oldest leave first, so the
    // map does not grow with each advert made.
    while (destroyed_.size() > MAX_DESTROYED_KEPT) {
      adverts_.erase(destroyed_.front());
      destroyed_.pop_front();
    }
  }
}

// There is one listener per event: a later one replaces the earlier, and one given for a dead
// handle is dropped.
void AdHost::onResize(AdHandle ad, SizeCallback listener) {
  if (AdState* state = live(ad)) state->onResize = std::move(listener);
}
void AdHost::onLoad(AdHandle ad, RewardCallback listener) {
  if (AdState* state = live(ad)) state->onLoad = std::move(listener);
}
void AdHost::onError(AdHandle ad, ResultCallback listener) {
  if (AdState* state = live(ad)) state->onError = std::move(listener);
}
void AdHost::onClose(AdHandle ad, CloseCallback listener) {
  if (AdState* state = live(ad)) state->onClose = std::move(listener);
}

// [SECTION] Taking up another run's state

AdHostState AdHost::state() const {
  AdHostState s;
  s.nextAd = nextAd_;
  s.nextRequest = nextRequest_;
  for (const auto& [ad, a] : adverts_) {
    if (!a.destroyed) s.live.push_back({ad, a.kind, a.unit, a.style, a.layout, a.shown});
  }
  // Callbacks are not part of the saved state; the purpose text is what tells a waiting request
  // apart when it is rebound.
  for (const auto& [id, r] : requests_) s.waiting.push_back({id, r.ad, r.show, r.purpose});
  s.sizeAsked = !systemInfo_.empty();
  return s;
}

bool AdHost::resume(const AdHostState& s) {
  // Only an unused host may take over, since handles it had already given out could clash with the
  // saved ones.
  if (nextAd_ != 1 || nextRequest_ != 1 || !adverts_.empty() || !systemInfo_.empty()) {
    return false;
  }
  for (const AdHostState::Advert& a : s.live) {
    // With nextAd at 4, handles 1 to 3 are accepted; 4 or higher would be given out again by
    // create.
    if (a.ad <= 0 || a.ad >= s.nextAd) continue;
    AdState& state = adverts_[a.ad];
    state.kind = a.kind;
    state.unit = a.unit;
    state.style = a.style;
    state.layout = a.layout;
    state.shown = a.shown;
  }
  for (const AdHostState::Waiting& w : s.waiting) {
    if (w.request <= 0 || w.request >= s.nextRequest) continue;
    // It has no callbacks yet: until rebind, an answer settles this request silently.
    requests_[w.request] = {w.ad, nullptr, nullptr, w.show, w.purpose};
  }
  nextAd_ = s.nextAd;
  nextRequest_ = s.nextRequest;
  for (const auto& [id, r] : requests_) resumed(r.ad, id, r.show);
  return true;
}

bool AdHost::rebind(int request, ResultCallback onSuccess, ResultCallback onFailure) {
  auto it = requests_.find(request);
  if (it == requests_.end()) return false;
  it->second.ok = std::move(onSuccess);
  it->second.fail = std::move(onFailure);
  return true;
}

// [SECTION] Answers
// Each callback is taken out before it runs: it may call the host again (a close reloads the
// video), and the call it makes must find the host's books already settled.

void AdHost::answerSystemInfo(double width, double height) {
  // One answer serves every waiting query; a query made from a callback joins systemInfo_, not the
  // list being walked.
  std::vector<SizeCallback> waiting = std::move(systemInfo_);
  systemInfo_.clear();
  for (auto& callback : waiting) {
    if (callback) callback(width, height);
  }
}

// Also false for a resumed request that has not been rebound.
bool AdHost::hasFailureCallback(int request) const {
  auto it = requests_.find(request);
  return it != requests_.end() && it->second.fail != nullptr;
}

void AdHost::answer(int request, bool ok, int code, const std::string& message) {
  auto it = requests_.find(request);
  if (it == requests_.end()) return;
  // Moved to a local so that the callback outlives the erased entry; a second answer to the same
  // id finds nothing.
  Request r = std::move(it->second);
  requests_.erase(it);
  ResultCallback& callback = ok ? r.ok : r.fail;
  if (callback) callback(code, message);
}

void AdHost::reportResize(AdHandle ad, double width, double height) {
  AdState* state = live(ad);
  if (!state || !state->onResize) return;
  // Copied, not moved: the listener stays for later reports, yet its own run may destroy the
  // advert or replace it.
  SizeCallback callback = state->onResize;
  callback(width, height);
}

void AdHost::reportLoad(AdHandle ad, int reward) {
  AdState* state = live(ad);
  if (!state || !state->onLoad) return;
  RewardCallback callback = state->onLoad;
  callback(reward);
}

void AdHost::reportError(AdHandle ad, int code, const std::string& message) {
  AdState* state = live(ad);
  if (!state || !state->onError) return;
  ResultCallback callback = state->onError;
  callback(code, message);
}

void AdHost::reportClose(AdHandle ad, bool ended, const std::string& message) {
  AdState* state = live(ad);
  if (!state) return;
  // Cleared even without a listener, and before one runs, so that a show made from inside it is
  // not undone afterwards.
  state->shown = false;
  if (!state->onClose) return;
  CloseCallback callback = state->onClose;
  callback(ended, message);
}

}  // namespace engine::ads
