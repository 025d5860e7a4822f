// sfxgen: synthesises the game's sound effects and music loops.
//
//   sfxgen OUTDIR          writes OUTDIR/Sound/<name>.ogg for every clip (Vorbis, mono, 22050 Hz)
//   sfxgen --wav OUTDIR    writes 16-bit WAVE files instead, to look at the samples as rendered
//
// The output is the same on every run and every machine.
#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "Clips.h"
#include "Vorbis.h"
#include "Wav.h"

int main(int argc, char** argv) {
  CLI::App app{"Synthesises the game's sound effects and music loops as Ogg Vorbis files"};
  std::filesystem::path outDir;
  bool wav = false;
  app.add_option("outdir", outDir, "folder that receives Sound/<name>.ogg")->required();
  app.add_flag("--wav", wav, "write uncompressed WAVE files");
  CLI11_PARSE(app, argc, argv);

  const std::filesystem::path soundDir = outDir / "Sound";
  std::error_code ec;
  std::filesystem::create_directories(soundDir, ec);
  if (ec) {
    std::fprintf(stderr, "sfxgen: cannot create %s: %s\n", soundDir.c_str(), ec.message().c_str());
    return 1;
  }
  for (const sfxgen::ClipRecipe& clip : sfxgen::clipCatalog()) {
    const std::vector<std::int16_t> samples = sfxgen::renderClip(clip);
    std::string why;
    const std::vector<std::uint8_t> bytes =
        wav ? sfxgen::encodeWav(samples, sfxgen::SAMPLE_RATE)
            : sfxgen::encodeVorbis(samples, sfxgen::SAMPLE_RATE, sfxgen::VORBIS_QUALITY, &why);
    if (bytes.empty()) {
      std::fprintf(stderr, "sfxgen: cannot encode %s: %s\n", clip.name.c_str(), why.c_str());
      return 1;
    }
    const std::filesystem::path file = soundDir / (clip.name + (wav ? ".wav" : ".ogg"));
    // The game finds a clip under either extension, so the other kind from an earlier run
    // must not stay behind beside it (and ship twice).
    std::filesystem::remove(soundDir / (clip.name + (wav ? ".ogg" : ".wav")), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::fprintf(stderr, "sfxgen: cannot write %s\n", file.c_str());
      return 1;
    }
    std::printf("%s: %.2f s, %zu bytes\n", file.c_str(),
                static_cast<double>(samples.size()) / sfxgen::SAMPLE_RATE, bytes.size());
  }
  return 0;
}
