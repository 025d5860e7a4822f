#include "app/replay/Recorder.h"

#include <cmath>

namespace replay {
namespace {

// One byte opens each entry; a frame ends with FRAME_END and its step.
enum Tag : std::uint8_t {
  SCREEN = 1,
  CANCEL = 2,
  KEYS = 3,
  ADS = 4,
  HOLD = 5,
  POINTER = 0x10,  // | the phase
  FRAME_END = 0x80,
};

Recorder* current = nullptr;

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
  const std::vector<std::uint8_t>& b;
  std::size_t at = 0;
  std::uint8_t byte() { return b[at++]; }
  std::uint64_t varint() {
    std::uint64_t v = 0;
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

void Recorder::begin(Start start, std::uint64_t errorsSoFar) {
  start_ = std::move(start);
  errorsAtBegin_ = errorsSoFar;
  used_ = frameStart_ = 0;
  truncated_ = false;
  frames_ = 0;
  lastMicros_ = 0;
  errorFrame_ = -1;
  begun_ = true;
}

bool Recorder::room(std::size_t bytes) {
  if (truncated_ || !begun_) return false;
  // Room for the entry and the frame's end (tag and the longest step).
  if (used_ + bytes + 11 <= buffer_.size()) return true;
  truncated_ = true;
  used_ = frameStart_;
  return false;
}

void Recorder::putVarint(std::uint64_t v) {
  while (v >= 0x80) {
    put(static_cast<std::uint8_t>(v | 0x80));
    v >>= 7;
  }
  put(static_cast<std::uint8_t>(v));
}

void Recorder::screen(glm::ivec2 framebuffer) {
  if (!room(21)) return;
  put(SCREEN);
  putVarint(static_cast<std::uint64_t>(std::max(framebuffer.x, 0)));
  putVarint(static_cast<std::uint64_t>(std::max(framebuffer.y, 0)));
}

void Recorder::cancel() {
  if (room(1)) put(CANCEL);
}

void Recorder::keys(const std::array<int, 4>& held) {
  if (!room(5)) return;
  put(KEYS);
  for (int k : held) put(static_cast<std::uint8_t>(std::clamp(k, 0, 255)));
}

void Recorder::hold(bool held) {
  if (!room(2)) return;
  put(HOLD);
  put(held ? 1 : 0);
}

void Recorder::pointer(const PointerEvent& p) {
  if (!room(16)) return;
  put(static_cast<std::uint8_t>(POINTER | static_cast<std::uint8_t>(p.phase)));
  putVarint(zigzag(p.id));
  for (float v : {p.design.x, p.design.y}) {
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
  if (errorFrame_ < 0 && errorsSoFar > errorsAtBegin_) errorFrame_ = frames_;
  if (truncated_) return;
  put(FRAME_END);
  putVarint(zigzag(micros - lastMicros_));
  lastMicros_ = micros;
  frameStart_ = used_;
  ++frames_;
}

nlohmann::json Recorder::toJson() const {
  nlohmann::json frames = nlohmann::json::array();
  Reader r{buffer_};
  Frame f;
  std::int64_t micros = 0;
  while (r.at < frameStart_) {
    std::uint8_t tag = r.byte();
    if (tag == FRAME_END) {
      micros += unzigzag(r.varint());
      f.micros = micros;
      frames.push_back(frameJson(f));
      f = Frame();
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
  nlohmann::json doc = {{"format", FORMAT}, {"start", startJson(start_)}};
  doc["frames"] = std::move(frames);
  doc["error_frame"] = errorFrame_ >= 0 ? nlohmann::json(errorFrame_) : nlohmann::json();
  doc["truncated"] = truncated_;
  doc["bytes"] = used_;
  return doc;
}

}  // namespace replay
