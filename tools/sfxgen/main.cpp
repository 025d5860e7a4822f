// sfxgen: synthesises the game's sound effects and music loops.
//
//   sfxgen OUTDIR      writes OUTDIR/Sound/<name>.wav for every clip (16-bit mono, 22050 Hz)
//
// The output is the same on every run and every machine.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Clips.h"
#include "Wav.h"

int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's sound effects and music loops as WAV files"};
  std::filesystem::path outDir;
  app.add_option("outdir", outDir, "folder that receives Sound/<name>.wav")->required();
  CLI11_PARSE(app, argc, argv);

  const std::filesystem::path soundDir = outDir / "Sound";
  std::error_code ec;
  std::filesystem::create_directories(soundDir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", soundDir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const sfxgen::ClipSpec& clip : sfxgen::clipCatalog()) {
    const std::vector<std::int16_t> samples = sfxgen::renderClip(clip);
    const std::vector<std::uint8_t> wav = sfxgen::encodeWav(samples, sfxgen::SAMPLE_RATE);
    const std::filesystem::path file = soundDir / (clip.name + ".wav");
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
    if (!out) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s: %.2f s, %zu bytes\n", file.c_str(),
                static_cast<double>(samples.size()) / sfxgen::SAMPLE_RATE, wav.size());
  }
  return 0;
}
