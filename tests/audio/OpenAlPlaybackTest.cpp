// Real playback through OpenAL Soft's wave writer: the output that a sound card would get
// is written to a file, so these tests hear what the game would play.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/assets/AssetStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/device/OpenAlDevice.h"
#include "platform/audio/device/WavDecoder.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace fs = std::filesystem;
using engine::AudioSource;
using engine::PcmClip;

namespace {

// Loud clips peak near full scale; a muted output holds only rounding noise if anything.
constexpr int HEARD = 4000;
constexpr int SILENT = 64;

void wait(double seconds) {
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

class OpenAlPlayback : public ::testing::Test {
 protected:
  // OpenAL Soft reads its configuration once per process, so the writer's file is fixed
  // for the whole run and every test reopens the device on it.
  static void SetUpTestSuite() {
    dir_ = fs::temp_directory_path() / ("sanguo-audio-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    output_ = dir_ / "heard.wav";
    const fs::path conf = dir_ / "alsoft.conf";
    std::ofstream(conf) << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\n"
                        << "frequency = 22050\ndither = false\n[wave]\nfile = " << output_.string()
                        << "\n";
    setenv("ALSOFT_CONF", conf.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
  }
  static void TearDownTestSuite() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  void SetUp() override {
    engine::World::get().reset();
    engine::Log::clear();
    engine::AssetStore::setRoot(SANGUO_GENERATED_ASSET_DIR);
  }
  void TearDown() override {
    engine::World::get().reset();
    closeDevice();
  }

  void openDevice() {
    device_ = engine::OpenAlDevice::open();
    ASSERT_TRUE(device_) << "OpenAL Soft's wave writer did not open";
    engine::AudioDevice::install(device_.get());
  }
  void closeDevice() { device_.reset(); }

  /// Closes the device, which completes the file, and reads what was played.
  PcmClip heard() {
    closeDevice();
    std::ifstream in(output_, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string error;
    std::optional<PcmClip> clip = engine::decodeWav(bytes.str(), &error);
    EXPECT_TRUE(clip) << "the wave writer's file: " << error;
    return clip.value_or(PcmClip{});
  }

  AudioSource* makeSource(const std::string& clip = "", bool loop = false) {
    auto* s = engine::World::get().createObject("声音")->addComponent<AudioSource>();
    s->clip = {clip};
    s->loop = loop;
    return s;
  }

  std::unique_ptr<engine::OpenAlDevice> device_;
  static inline fs::path dir_;
  static inline fs::path output_;
};

/// The loudest sample between two times in seconds (to the end when `to` is negative,
/// counting back from the end when `from` is negative).
int peak(const PcmClip& pcm, double from, double to = -1) {
  const auto frames = static_cast<double>(pcm.frames());
  auto frameAt = [&](double t) {
    double f = t < 0 ? frames + t * pcm.sampleRate : t * pcm.sampleRate;
    return static_cast<std::size_t>(std::clamp(f, 0.0, frames));
  };
  const std::size_t first = frameAt(from) * static_cast<std::size_t>(pcm.channels);
  const std::size_t last =
      (to < 0 ? pcm.frames() : frameAt(to)) * static_cast<std::size_t>(pcm.channels);
  int loudest = 0;
  for (std::size_t i = first; i < last; ++i) loudest = std::max(loudest, std::abs(pcm.samples[i]));
  return loudest;
}

}  // namespace

TEST_F(OpenAlPlayback, OneShotsAndOwnClipsAreHeard) {
  struct Case {
    const char* name;
    const char* clip;  ///< the source's own clip, played looping
    const char* oneShot;
  };
  const Case cases[] = {
      {"one-shot", "", "Sound/攻击"},
      {"own looping clip", "Sound/跑步", ""},
      {"music", "Sound/背景音乐", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openDevice();
    AudioSource* s = makeSource(c.clip, true);
    if (*c.clip) s->play();
    s->playOneShot({c.oneShot});
    wait(0.3);
    PcmClip pcm = heard();
    EXPECT_GT(pcm.frames(), static_cast<std::size_t>(pcm.sampleRate / 10));
    EXPECT_GT(peak(pcm, 0), HEARD);
    engine::World::get().reset();
  }
  for (const engine::LogLine& line : engine::Log::lines()) {
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

TEST_F(OpenAlPlayback, VolumeScalesTheLoopAndTheOneShotsAlike) {
  auto loudest = [this](float volume, const char* clip, const char* oneShot) {
    openDevice();
    AudioSource* s = makeSource(clip, true);
    s->volume = volume;
    if (*clip) s->play();
    s->playOneShot({oneShot});
    wait(0.3);
    const int p = peak(heard(), 0, 0.25);
    engine::World::get().reset();
    return static_cast<double>(p);
  };
  EXPECT_NEAR(loudest(0.5f, "Sound/跑步", "") / loudest(1.0f, "Sound/跑步", ""), 0.5, 0.1);
  EXPECT_NEAR(loudest(0.25f, "", "Sound/攻击") / loudest(1.0f, "", "Sound/攻击"), 0.25, 0.1);
}

TEST_F(OpenAlPlayback, MutedOrZeroVolumeSourcesAreSilent) {
  const std::pair<const char*, std::function<void(AudioSource&)>> cases[] = {
      {"muted", [](AudioSource& s) { s.mute = true; }},
      {"volume 0", [](AudioSource& s) { s.volume = 0.0f; }},
  };
  for (const auto& [name, quieten] : cases) {
    SCOPED_TRACE(name);
    openDevice();
    AudioSource* s = makeSource("Sound/背景音乐", true);
    quieten(*s);
    s->play();
    s->playOneShot({"Sound/攻击"});
    wait(0.3);
    EXPECT_LT(peak(heard(), 0), SILENT);
    engine::World::get().reset();
  }
}

TEST_F(OpenAlPlayback, SilencingAPlayingSourceEndsItsLoopAndOneShots) {
  const std::pair<const char*, std::function<void(AudioSource&)>> cases[] = {
      {"stop", [](AudioSource& s) { s.stop(); }},
      {"mute", [](AudioSource& s) { s.setMute(true); }},
      {"volume 0", [](AudioSource& s) { s.setVolume(0.0f); }},
      // The settings' music switch, which a video's unmute of the source cannot undo.
      {"its channel muted",
       [](AudioSource& s) {
         s.setChannel(engine::AudioChannel::Music);
         AudioSource::setChannelMuted(engine::AudioChannel::Music, true);
         s.setMute(false);
       }},
      {"object deactivated", [](AudioSource& s) { s.gameObject().setActive(false); }},
      {"object destroyed", [](AudioSource& s) {
         engine::World::get().destroy(&s.gameObject());
         engine::World::get().step(0.0);
       }}};
  for (const auto& [name, silence] : cases) {
    SCOPED_TRACE(name);
    openDevice();
    AudioSource* s = makeSource("Sound/跑步", true);
    s->play();
    s->playOneShot({"Sound/开战"});  // lasts past the end of the recording
    wait(0.25);
    silence(*s);
    wait(0.35);
    PcmClip pcm = heard();
    EXPECT_GT(peak(pcm, 0, 0.2), HEARD);
    EXPECT_LT(peak(pcm, -0.15), SILENT);
    engine::World::get().reset();
    AudioSource::setChannelMuted(engine::AudioChannel::Music, false);
  }
}

TEST_F(OpenAlPlayback, UnplayableClipsAreReportedOnceAndTheRestPlays) {
  const fs::path broken = dir_ / "broken";
  fs::create_directories(broken / "Sound");
  std::ofstream(broken / "Sound" / "坏.wav") << "RIFF....WAVEnot really";
  engine::AssetStore::addOverrideRoot(broken);

  openDevice();
  AudioSource* s = makeSource("Sound/无此音效", true);
  for (int i = 0; i < 3; ++i) {
    s->play();
    s->playOneShot({"Sound/坏"});
  }
  s->playOneShot({"Sound/攻击"});
  wait(0.2);
  EXPECT_GT(peak(heard(), 0), HEARD);

  int missing = 0, unreadable = 0;
  for (const engine::LogLine& line : engine::Log::lines()) {
    if (line.level != engine::LogLevel::Error) continue;
    missing += line.text.find("Sound/无此音效") != std::string::npos;
    unreadable += line.text.find("Sound/坏") != std::string::npos;
  }
  EXPECT_EQ(missing, 1);
  EXPECT_EQ(unreadable, 1);
}

TEST_F(OpenAlPlayback, ADeviceClosedBeforeTheWorldLeavesItsSourcesSilent) {
  // As at exit, when the device's static goes before the world: the sources keep their
  // state with nothing to play on, rather than calling a device that is gone.
  openDevice();
  AudioSource* s = makeSource("Sound/跑步", true);
  s->play();
  closeDevice();
  EXPECT_EQ(engine::AudioDevice::current(), nullptr);
  s->setVolume(0.5f);
  s->stop();
  s->play();
  EXPECT_TRUE(s->isPlaying());
  engine::World::get().reset();
}

TEST(OpenAlNoOutputDeathTest, TheGameRunsSilentWithOneLogLine) {
  // OSS finds no hardware here, as every backend does on a machine without a sound card,
  // and complains on standard error as they do.
  if (fs::exists("/dev/dsp")) GTEST_SKIP() << "this machine has an OSS device";
  // A fresh process: OpenAL reads its backend choice once.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ALSOFT_DRIVERS", "oss", 1);
        unsetenv("ALSOFT_LOGLEVEL");
        const bool on = engine::OpenAlDevice::installDefault();
        engine::OpenAlDevice::installDefault();
        const auto& lines = engine::Log::lines();
        const bool oneLine = lines.size() == 1 && lines[0].level == engine::LogLevel::Info &&
                             lines[0].text == "audio: no output device, running silent";
        std::exit(!on && engine::AudioDevice::current() == nullptr && oneLine ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "^$");
}
