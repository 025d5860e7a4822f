/*
 * Converts the single settings object to versioned JSON text and back, and mirrors its two sound
 * switches into the audio channel mutes. After changing a field of 当前(), call 保存 so that both the
 * store and the mutes follow.
 */
#include "core/游戏设置.h"

#include <nlohmann/json.hpp>
#include <string_view>

#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {
using Json = nlohmann::ordered_json;
const char* const SETTINGS_KEY = "Settings";
const char* const BAD_SETTINGS_KEY = "Settings.bad";

bool 是语言(const std::string& code) {
  return code.empty() || code == "zh" || code == "en";
}
}  // namespace

游戏设置& 游戏设置::当前() {
  static 游戏设置 settings;
  return settings;
}

std::string 游戏设置::toStoredText() const {
  Json j;
  j["version"] = VERSION;
  j["music"] = 音乐;
  j["sounds"] = 音效;
  j["language"] = 语言;
  return j.dump();
}

std::optional<游戏设置> 游戏设置::fromStoredText(const std::string& text) {
  // With exceptions off, broken text parses to a discarded value, which the object test below also
  // turns away.
  Json j = Json::parse(std::string_view(text), nullptr, false);
  if (!j.is_object()) return std::nullopt;
  auto version = j.find("version");
  if (version == j.end() || !version->is_number_integer() || *version != VERSION)
    return std::nullopt;
  游戏设置 s;
  // A missing key keeps the default and passes, but a value of another type fails the whole text:
  // {"version":1,"music":0} gives nullopt.
  auto flag = [&](const char* key, bool& out) {
    auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
  };
  if (!flag("music", s.音乐) || !flag("sounds", s.音效)) return std::nullopt;
  if (auto it = j.find("language"); it != j.end()) {
    if (!it->is_string() || !是语言(it->get<std::string>())) return std::nullopt;
    s.语言 = it->get<std::string>();
  }
  return s;
}

void 游戏设置::读取() {
  游戏设置& s = 当前();
  // Reset first, so a repeated read that finds no usable entry ends at the defaults, not at
  // earlier values.
  s = 游戏设置{};
  if (auto stored = engine::KeyValueStore::getString(SETTINGS_KEY)) {
    if (auto read = fromStoredText(*stored)) {
      s = *read;
    } else {
      engine::Log::error("Settings无法读取, 已另存为 " + std::string(BAD_SETTINGS_KEY) +
                         ", 使用默认设置");
      engine::KeyValueStore::setString(BAD_SETTINGS_KEY, *stored);
      // With the main key gone, the next read finds no entry and does not report the same text
      // again.
      engine::KeyValueStore::deleteKey(SETTINGS_KEY);
    }
  }
  应用声音();
}

void 游戏设置::保存() {
  engine::KeyValueStore::setString(SETTINGS_KEY, 当前().toStoredText());
  应用声音();
}

void 游戏设置::应用声音() {
  engine::AudioSource::setChannelMuted(engine::AudioChannel::Music, !当前().音乐);
  engine::AudioSource::setChannelMuted(engine::AudioChannel::Sound, !当前().音效);
}
