/*
 * Turns a recording into JSON and back. The writing half makes one value of each frame and one
 * object of the start. parseRecording is the way in for reading: it checks the format, that a
 * start exists and the build, in that order, before it hands the start to readStart and each entry
 * of the frame list to readFrame. The two halves have to agree on key names, array orders and
 * phase words. When a recording is refused, the caller gets the reason as text in `error` and no
 * part of the recording.
 */
#include "app/replay/Recording.h"

#include <cmath>

namespace replay {
namespace {

// phaseOf reads these words back, so the two change together; a move is written as "drag".
const char* phaseName(engine::PointerPhase p) {
  switch (p) {
    case engine::PointerPhase::DOWN:
      return "down";
    case engine::PointerPhase::MOVE:
      return "drag";
    case engine::PointerPhase::UP:
      return "up";
  }
  return "up";
}

std::optional<engine::PointerPhase> phaseOf(const Json& j) {
  if (j == "down") return engine::PointerPhase::DOWN;
  if (j == "drag") return engine::PointerPhase::MOVE;
  if (j == "up") return engine::PointerPhase::UP;
  return std::nullopt;
}

// Goes by the type, not the value: 16667.0 parses as a float and is refused.
bool isInt(const Json& j) {
  return j.is_number_integer() || j.is_number_unsigned();
}

// One frame of the document, or the reason it is not one.
std::string readFrame(const Json& j, Frame& f) {
  // A frame without input is a bare step. An empty text means success here and below, and `f` is
  // expected fresh, as fields such as the screen are not reset when their key is left out.
  if (isInt(j)) {
    f.micros = j.get<std::int64_t>();
    return f.micros < 0 ? "a negative step" : "";
  }
  if (!j.is_object() || !j.contains("dt") || !isInt(j["dt"])) {
    return "a frame is a step in microseconds or an object with \"dt\"";
  }
  f.micros = j["dt"].get<std::int64_t>();
  if (f.micros < 0) return "a negative step";
  if (j.contains("screen")) {
    const Json& s = j["screen"];
    if (!s.is_array() || s.size() != 2 || !isInt(s[0]) || !isInt(s[1]) || s[0] <= 0 || s[1] <= 0) {
      return "\"screen\" takes [width, height] in pixels";
    }
    f.screen = glm::ivec2(s[0].get<int>(), s[1].get<int>());
  }
  f.cancel = j.value("cancel", false);
  if (j.contains("keys")) {
    const Json& k = j["keys"];
    if (!k.is_array() || k.size() != 4) return "\"keys\" takes four held counts";
    std::array<int, 4> held{};
    for (std::size_t i = 0; i < 4; ++i) {
      if (!isInt(k[i]) || k[i] < 0) return "\"keys\" takes four held counts";
      held[i] = k[i].get<int>();
    }
    f.keys = held;
  }
  if (j.contains("hold")) {
    if (!j["hold"].is_boolean()) return "\"hold\" is true or false";
    f.hold = j["hold"].get<bool>();
  }
  if (j.contains("pointers")) {
    if (!j["pointers"].is_array()) return "\"pointers\" is a list";
    for (const Json& p : j["pointers"]) {
      if (!p.is_array() || p.size() != 4 || !isInt(p[0]) || !p[2].is_number() ||
          !p[3].is_number() || !phaseOf(p[1])) {
        return "a pointer is [id, \"down\"|\"drag\"|\"up\", x, y]";
      }
      glm::vec2 at(p[2].get<float>(), p[3].get<float>());
      // The text can hold no infinity, but a number such as 1e300 can turn into one as a float.
      if (!std::isfinite(at.x) || !std::isfinite(at.y)) return "a pointer off every screen";
      f.pointers.push_back({p[0].get<int>(), *phaseOf(p[1]), quantize(at)});
    }
  }
  if (j.contains("ads")) {
    if (!j["ads"].is_string()) return "\"ads\" is the host's answers as text";
    f.adAnswers = j["ads"].get<std::string>();
  }
  return "";
}

}  // namespace

Json frameJson(const Frame& f) {
  bool plain =
      !f.screen && !f.cancel && !f.keys && !f.hold && f.pointers.empty() && f.adAnswers.empty();
  // 16667 alone stands for a whole idle frame, while one with a cancel becomes {"dt": 16667,
  // "cancel": true}. `hold` counts as input whenever it has a value, so letting go, a false, is
  // written too.
  if (plain) return f.micros;
  Json j = {{"dt", f.micros}};
  if (f.screen) j["screen"] = {f.screen->x, f.screen->y};
  if (f.cancel) j["cancel"] = true;
  if (f.keys) j["keys"] = *f.keys;
  if (f.hold) j["hold"] = *f.hold;
  if (!f.pointers.empty()) {
    Json list = Json::array();
    for (const PointerEvent& p : f.pointers) {
      list.push_back({p.id, phaseName(p.phase), p.design.x, p.design.y});
    }
    j["pointers"] = std::move(list);
  }
  if (!f.adAnswers.empty()) j["ads"] = f.adAnswers;
  return j;
}

Json startJson(const Start& s) {
  Json j = {
      {"build", s.build},
      {"seed", s.seed},
      {"scene", s.scene},
      {"language", {{"device", s.deviceLanguage}, {"named", s.namedLanguage}}},
      {"store", s.store},
      {"ad_host", s.host == AdHostKind::Web ? "web" : "stand-in"},
      {"ads_off", s.adsOff},
      {"overlay", s.overlay},
      {"random", s.random ? Json{{"seed", s.random->seed}, {"draws", s.random->draws}} : Json()},
      {"clock",
       {{"time", s.clock.time},
        {"delta", s.clock.delta},
        {"unscaled_delta", s.clock.unscaledDelta},
        {"scale", s.clock.scale},
        {"frames", s.clock.frames}}},
      {"globals", s.globals},
      {"progress", s.progress},
      {"keys", s.keys},
      {"hold", s.hold},
      {"adverts", s.adverts}};
  // Null when no size is known; readStart then leaves its field as it was.
  j["screen"] = s.screen ? Json{s.screen->x, s.screen->y} : Json();
  Json held = Json::array();
  for (const auto& p : s.pointers) {
    // Five values, unlike the four of a frame's pointer: two flags follow the id, and there is no
    // phase, as these fingers are already down.
    held.push_back({p.id, p.joystick, p.gestures, p.design.x, p.design.y});
  }
  j["pointers"] = std::move(held);
  j["joystick"] = {s.joystickBase.x, s.joystickBase.y, s.joystickKnob.x, s.joystickKnob.y};
  return j;
}

bool readStart(const Json& j, Start& s, std::string& error) {
  if (!j.is_object()) {
    error = "the recording has no start";
    return false;
  }
  // at() and get() throw on a missing key or a wrong type, and the catch below turns that into a
  // reason. Seed, scene, language and store are required this way, while the other keys may be
  // missing. On failure `s` may be half filled, so it is not to be used.
  try {
    s.build = j.value("build", "");
    s.seed = j.at("seed").get<unsigned>();
    s.scene = j.at("scene").get<std::string>();
    s.deviceLanguage = j.at("language").value("device", "");
    s.namedLanguage = j.at("language").value("named", "");
    s.store = j.at("store").get<std::map<std::string, std::string>>();
    // Left out means Web; any text other than "web" means StandIn.
    s.host = j.value("ad_host", "web") == "web" ? AdHostKind::Web : AdHostKind::StandIn;
    s.adsOff = j.value("ads_off", false);
    if (j.contains("overlay")) s.overlay = j["overlay"].get<std::vector<std::string>>();
    if (j.contains("random") && !j["random"].is_null()) {
      s.random = engine::Random::State{j["random"].at("seed").get<std::uint32_t>(),
                                       j["random"].at("draws").get<std::uint64_t>()};
    }
    // The clock may be missing, but one that is there must have all five values.
    if (j.contains("clock")) {
      const Json& c = j["clock"];
      s.clock.time = c.at("time").get<double>();
      s.clock.delta = c.at("delta").get<double>();
      s.clock.unscaledDelta = c.at("unscaled_delta").get<double>();
      s.clock.scale = c.at("scale").get<float>();
      s.clock.frames = c.at("frames").get<long>();
    }
    s.globals = j.value("globals", Json());
    s.progress = j.value("progress", Json());
    if (j.contains("keys")) s.keys = j["keys"].get<std::array<int, 4>>();
    s.hold = j.value("hold", false);
    s.adverts = j.value("adverts", Json());
    if (j.contains("screen") && !j["screen"].is_null()) {
      const Json& sc = j["screen"];
      s.screen = glm::ivec2(sc.at(0).get<int>(), sc.at(1).get<int>());
    }
    if (j.contains("pointers")) {
      // Added to what `s` already holds, so the caller passes a fresh Start.
      for (const Json& p : j["pointers"]) {
        s.pointers.push_back({p.at(0).get<int>(), p.at(1).get<bool>(), p.at(2).get<bool>(),
                              glm::vec2(p.at(3).get<float>(), p.at(4).get<float>())});
      }
    }
    if (j.contains("joystick")) {
      const Json& k = j["joystick"];
      s.joystickBase = glm::vec2(k.at(0).get<float>(), k.at(1).get<float>());
      s.joystickKnob = glm::vec2(k.at(2).get<float>(), k.at(3).get<float>());
    }
  } catch (const Json::exception& e) {
    error = std::string("the recording's start is damaged: ") + e.what();
    return false;
  }
  return true;
}

std::optional<Recording> parseRecording(const std::string& text, std::string& error) {
  // With exceptions off, broken text gives a discarded value, which is no object, so it meets the
  // same refusal as a list or a number.
  Json doc = Json::parse(std::string_view(text), nullptr, false);
  if (!doc.is_object()) {
    error = "not a recording: the text is not one JSON object";
    return std::nullopt;
  }
  if (!doc.contains("format") || doc["format"] != FORMAT) {
    error = "not a recording of format " + std::to_string(FORMAT) + " (it says " +
            doc.value("format", Json("none")).dump() +
            "): recordings of another format are not replayed";
    return std::nullopt;
  }
  // The recorder writes a null start when it holds no checkpoint, and that ends here.
  if (!doc.contains("start") || !doc["start"].is_object()) {
    error = "the recording keeps no start to replay from (the buffer could not hold one)";
    return std::nullopt;
  }
  Recording r;
  // Read ahead of the rest of the start, so that a start shaped by another build is refused for
  // its build and not as damaged. A missing build counts as an empty name.
  const std::string build = doc["start"].value("build", "");
  if (build != buildId()) {
    error = "the recording comes from build \"" + build + "\" and this is build \"" + buildId() +
            "\"; another build plays other frames, so it is not replayed";
    return std::nullopt;
  }
  if (!readStart(doc["start"], r.start, error)) return std::nullopt;
  if (doc.contains("first_frame")) {
    if (!isInt(doc["first_frame"]) || doc["first_frame"].get<long>() < 0) {
      error = "\"first_frame\" is the session's frame the recording begins at";
      return std::nullopt;
    }
    r.firstFrame = doc["first_frame"].get<long>();
  }
  if (!doc.contains("frames") || !doc["frames"].is_array()) {
    error = "the recording has no \"frames\" list";
    return std::nullopt;
  }
  r.frames.reserve(doc["frames"].size());
  for (const Json& j : doc["frames"]) {
    Frame f;
    std::string why = readFrame(j, f);
    if (!why.empty()) {
      // The number counts within this list from zero; add first_frame for the session's frame.
      error = "frame " + std::to_string(r.frames.size()) + ": " + why;
      return std::nullopt;
    }
    r.frames.push_back(std::move(f));
  }
  // Null, for no error, leaves the default. The number is the session's: with first_frame 1200, an
  // error_frame of 1350 is entry 150 of the list.
  if (doc.contains("error_frame") && isInt(doc["error_frame"])) {
    r.errorFrame = doc["error_frame"].get<long>();
  }
  r.truncated = doc.value("truncated", false);
  return r;
}

}  // namespace replay
