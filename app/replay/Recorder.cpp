// [SECTION] index: Encoding · Parts and the window · Input · Export
#include "app/replay/Recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/replay/Checkpoint.h"
#include "platform/scene/World.h"

namespace replay {

// [SECTION] Encoding

namespace {

// One byte opens each entry; a frame ends with FRAME_END and its step.
enum Tag : std::uint8_t {
  SCREEN = 1,
  CANCEL = 2,
  KEYS = 3,
  ADS = 4,
  HOLD = 5,
  CHECKPOINT = 6,  // a segment's start: its length, then its JSON text
  // The low four bits carry the phase, so 0x10 to 0x1f belong to pointers, and the export takes a
  // tag it does not otherwise know for one.
  POINTER = 0x10,  // | the phase
  FRAME_END = 0x80,
};

Recorder* current = nullptr;

// Folds the sign into the lowest bit so that small changes either way stay short as varints: 0,
// -1, 1, -2 become 0, 1, 2, 3.
std::uint64_t zigzag(std::int64_t v) {
  return (static_cast<std::uint64_t>(v) << 1) ^ static_cast<std::uint64_t>(v >> 63);
}
std::int64_t unzigzag(std::uint64_t v) {
  return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
}

std::int16_t quarters(float design) {
  return static_cast<std::int16_t>(std::lround(design * POINT_STEPS));
}

// Walks the written bytes back into frames.
struct Reader {
  // Nothing here checks for the end of the bytes: a walk has to start on a tag and stop where a
  // whole frame ends.
  const std::vector<std::uint8_t>& b;
  std::size_t at = 0;
  std::uint8_t byte() { return b[at++]; }
  std::uint64_t varint() {
    std::uint64_t v = 0;
    // Seven bits a byte, lowest first: 0xAC 0x02 gives 44 | 2 << 7, which is 300.
    for (int shift = 0;; shift += 7) {
      std::uint8_t c = byte();
      v |= static_cast<std::uint64_t>(c & 0x7f) << shift;
      if (!(c & 0x80)) return v;
    }
  }
  float point() {
    auto lo = static_cast<std::uint16_t>(byte());
    auto hi = static_cast<std::uint16_t>(byte());
    auto q = static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
    return static_cast<float>(q) / POINT_STEPS;
  }
};

}  // namespace

Recorder::Recorder(std::size_t capacityBytes) : buffer_(capacityBytes) {}

Recorder* Recorder::active() {
  return current;
}
void Recorder::setActive(Recorder* recorder) {
  current = recorder;
}

// [SECTION] Parts and the window

void Recorder::begin(Start start, std::uint64_t errorsSoFar) {
  // Kept before `start` is moved away below, since each later scene load builds its checkpoint on
  // a copy of it.
  environment_ = start;
  errorsAtBegin_ = errorsSoFar;
  used_ = frameStart_ = 0;
  segments_.clear();
  truncated_ = false;
  inFrame_ = false;
  pending_.clear();
  frames_ = 0;
  lastMicros_ = 0;
  errorFrame_ = -1;
  fingersDown_ = 0;
  for (const auto& p : start.pointers) {
    if (fingersDown_ < fingers_.size()) fingers_[fingersDown_++] = p.id;
  }
  screen_ = start.screen;
  keys_ = start.keys;
  hold_ = start.hold;
  router_ = nullptr;
  fingerLoads_ = 0;
  // checkpoint() returns at once unless this is set, so it comes before the first call.
  begun_ = true;
  checkpoint(std::move(start));
  loads_ = engine::World::sceneLoading.connect([this](const std::string& scene) {
    if (active() != this) return;
    Start s = environment_;
    capture(s, scene);
    checkpoint(std::move(s));
  });
}

void Recorder::checkpoint(Start start) {
  if (!begun_) return;
  // Mid-frame the router knows what each finger went down on and fills in the pointers. Between
  // frames there are only counts, and more fingers down than the start accounts for means the load
  // opens no part.
  if (inFrame_ && router_) {
    if (!router_->heldPointers(start.pointers)) {
      ++fingerLoads_;
      return;
    }
    start.joystickBase = router_->joystick().base();
    start.joystickKnob = router_->joystick().knob();
  } else if (fingersDown_ > start.pointers.size()) {
    ++fingerLoads_;
    return;
  }
  start.screen = screen_;
  start.keys = keys_;
  start.hold = hold_;
  pending_ = startJson(start).dump(-1, ' ', false, Json::error_handler_t::replace);
  // In the middle of a frame the entries already written belong to the old part, so the text waits
  // for endFrame; a second checkpoint in the same frame replaces it.
  if (!inFrame_) {
    openSegment(pending_);
    pending_.clear();
  }
}

long Recorder::firstFrame() const {
  return segments_.empty() ? frames_ : segments_.front().firstFrame;
}

void Recorder::openSegment(const std::string& checkpoint) {
  // A part whose frames went missing has nothing to add once a later one can begin.
  if (truncated_) {
    used_ = frameStart_ = 0;
    segments_.clear();
    truncated_ = false;
  }
  // A part no frame has played in yet gives way to the later start (the boot's own load).
  if (!segments_.empty() && segments_.back().firstFrame == frames_) {
    // Going back to that part's offset overwrites its checkpoint, so no two parts share a first
    // frame.
    used_ = frameStart_ = segments_.back().offset;
    segments_.pop_back();
  }
  // Tag, longest length varint and text; the 11 more checked below are a frame's end, so that a
  // frame can follow.
  const std::size_t bytes = 1 + 10 + checkpoint.size();
  while (!segments_.empty() && used_ + bytes + 11 > buffer_.size()) dropOldest();
  if (used_ + bytes + 11 > buffer_.size()) {
    // Not even the start fits: nothing is kept until a smaller one comes.
    truncated_ = true;
    return;
  }
  segments_.push_back({used_, frames_});
  put(CHECKPOINT);
  putVarint(checkpoint.size());
  std::memcpy(&buffer_[used_], checkpoint.data(), checkpoint.size());
  used_ += checkpoint.size();
  frameStart_ = used_;
  // The parts before this one may be dropped, so its first step is written as a change from zero
  // and can be read alone.
  lastMicros_ = 0;
}

// Needs at least one segment. With parts at 0 and 400 and 1000 bytes used, the last 600 move to
// the front and the second part's offset becomes 0; with a single part the buffer is emptied.
void Recorder::dropOldest() {
  const std::size_t cut = segments_.size() > 1 ? segments_[1].offset : used_;
  std::memmove(buffer_.data(), buffer_.data() + cut, used_ - cut);
  used_ -= cut;
  frameStart_ -= std::min(frameStart_, cut);
  segments_.erase(segments_.begin());
  for (Segment& s : segments_) s.offset -= cut;
}

bool Recorder::room(std::size_t bytes) {
  if (truncated_ || !begun_) return false;
  // Room for the entry and the frame's end (tag and the longest step). The oldest parts go
  // first; only the current one outgrowing the buffer stops the recording.
  while (used_ + bytes + 11 > buffer_.size()) {
    if (segments_.size() < 2) {
      truncated_ = true;
      // Throws away what this frame has written so far, so the bytes end on a whole frame.
      used_ = frameStart_;
      return false;
    }
    dropOldest();
  }
  return true;
}

void Recorder::putVarint(std::uint64_t v) {
  while (v >= 0x80) {
    put(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  put(static_cast<std::uint8_t>(v));
}

// [SECTION] Input

void Recorder::screen(glm::ivec2 framebuffer) {
  // Noted even when no byte can be written, since the next checkpoint must carry the size in
  // force. Keys, hold and fingers are treated alike.
  screen_ = framebuffer;
  if (!room(21)) return;
  put(SCREEN);
  putVarint(static_cast<std::uint64_t>(std::max(framebuffer.x, 0)));
  putVarint(static_cast<std::uint64_t>(std::max(framebuffer.y, 0)));
}

void Recorder::cancel() {
  fingersDown_ = 0;
  keys_ = {};
  if (room(1)) put(CANCEL);
}

void Recorder::keys(const std::array<int, 4>& held) {
  keys_ = held;
  if (!room(5)) return;
  put(KEYS);
  // A count above 255 is written as 255, while the copy kept for the checkpoint stays exact.
  for (int k : held) put(static_cast<std::uint8_t>(std::clamp(k, 0, 255)));
}

void Recorder::hold(bool held) {
  hold_ = held;
  if (!room(2)) return;
  put(HOLD);
  put(held ? 1 : 0);
}

void Recorder::pointer(const PointerEvent& p) {
  auto* end = fingers_.begin() + fingersDown_;
  auto* at = std::find(fingers_.begin(), end, p.id);
  // The last id fills the gap, as the order of the ids means nothing. A move of an unknown id
  // counts as a finger down, and a repeated down is not added twice.
  if (p.phase == engine::PointerPhase::UP && at != end) {
    *at = *(end - 1);
    --fingersDown_;
  } else if (p.phase != engine::PointerPhase::UP && at == end && fingersDown_ < fingers_.size()) {
    fingers_[fingersDown_++] = p.id;
  }
  if (!room(16)) return;
  put(static_cast<std::uint8_t>(POINTER | static_cast<std::uint8_t>(p.phase)));
  putVarint(zigzag(p.id));
  for (float v : {p.design.x, p.design.y}) {
    // A scaled value of -3 goes out as 0xFD 0xFF, low byte first, the order Reader::point expects.
    auto q = static_cast<std::uint16_t>(quarters(v));
    put(static_cast<std::uint8_t>(q & 0xff));
    put(static_cast<std::uint8_t>(q >> 8));
  }
}

void Recorder::adAnswers(std::string_view eventsJson) {
  if (!room(eventsJson.size() + 11)) return;
  put(ADS);
  putVarint(eventsJson.size());
  for (char c : eventsJson) put(static_cast<std::uint8_t>(c));
}

void Recorder::endFrame(std::int64_t micros, std::uint64_t errorsSoFar) {
  if (!begun_) return;
  inFrame_ = false;
  // Compared before the count goes up, so it is the number, from zero, of the frame now closing.
  if (errorFrame_ < 0 && errorsSoFar > errorsAtBegin_) errorFrame_ = frames_;
  ++frames_;
  // A frame with no input has asked for no room yet.
  if (room(0)) {
    put(FRAME_END);
    // Steps of 16667, 16667 and 16700 are written as 16667, 0 and 33, so an even pace costs one
    // byte a step.
    putVarint(zigzag(micros - lastMicros_));
    frameStart_ = used_;
  }
  // Steps are kept as changes, and each part begins from the session's own count.
  lastMicros_ = micros;
  // Comes after the count and lastMicros_ are set: the new part starts at the next frame, and
  // openSegment puts the step back to zero.
  if (!pending_.empty()) {
    openSegment(pending_);
    pending_.clear();
  }
}

// [SECTION] Export

Json Recorder::toJson(bool lastPartOnly) const {
  Json frames = Json::array();
  Json start;
  Json checkpoints = Json::array();
  const std::size_t from = lastPartOnly && segments_.size() > 1 ? segments_.size() - 1 : 0;
  Reader r{buffer_};
  if (from > 0) r.at = segments_[from].offset;
  Frame f;
  std::int64_t micros = 0;
  std::size_t segment = from;
  // Stops at the last whole frame; the entries of one still open are left out.
  while (r.at < frameStart_) {
    std::uint8_t tag = r.byte();
    if (tag == FRAME_END) {
      micros += unzigzag(r.varint());
      f.micros = micros;
      frames.push_back(frameJson(f));
      f = Frame();
    } else if (tag == CHECKPOINT) {
      auto n = static_cast<std::size_t>(r.varint());
      Json c =
          Json::parse(std::string_view(reinterpret_cast<const char*>(buffer_.data() + r.at), n),
                      nullptr, false);
      r.at += n;
      micros = 0;
      // Only the first checkpoint becomes the start; all of them are listed as scene loads,
      // matched to segments_ by their shared order.
      if (start.is_null()) start = c;
      checkpoints.push_back({{"frame", segments_[segment++].firstFrame},
                             {"scene", c.value("scene", "")},
                             {"adverts_live", c.value("adverts_live", 0)}});
    } else if (tag == SCREEN) {
      auto w = static_cast<int>(r.varint());
      f.screen = glm::ivec2(w, static_cast<int>(r.varint()));
    } else if (tag == CANCEL) {
      f.cancel = true;
    } else if (tag == KEYS) {
      std::array<int, 4> held{};
      for (int& k : held) k = r.byte();
      f.keys = held;
    } else if (tag == HOLD) {
      f.hold = r.byte() != 0;
    } else if (tag == ADS) {
      auto n = static_cast<std::size_t>(r.varint());
      f.adAnswers.assign(reinterpret_cast<const char*>(&buffer_[r.at]), n);
      r.at += n;
    } else {
      PointerEvent p;
      p.phase = static_cast<engine::PointerPhase>(tag & 0x0f);
      p.id = static_cast<int>(unzigzag(r.varint()));
      p.design.x = r.point();
      p.design.y = r.point();
      f.pointers.push_back(p);
    }
  }
  Json doc = {{"format", FORMAT}, {"start", start}};
  // Where the kept part sits in the session, and the scene loads within it.
  doc["first_frame"] = segments_.empty() ? frames_ : segments_[from].firstFrame;
  doc["scene"] = start.is_null() ? Json() : start["scene"];
  doc["checkpoints"] = std::move(checkpoints);
  doc["frames"] = std::move(frames);
  doc["session_frames"] = frames_;
  // Counted from the session's beginning, so it may lie before first_frame once old parts are
  // dropped.
  doc["error_frame"] = errorFrame_ >= 0 ? Json(errorFrame_) : Json();
  doc["truncated"] = truncated_;
  doc["scene_loads_under_a_finger"] = fingerLoads_;
  doc["bytes"] = used_;
  return doc;
}

}  // namespace replay
