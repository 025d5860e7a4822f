/*
 * Encodes mono PCM to an Ogg Vorbis file in memory. Samples go through libvorbis in chunks, which
 * yields blocks, then packets; libogg gathers the packets into pages, and their bytes are appended
 * to the result. The three header packets must enter the stream before any audio, and a final
 * empty write ends it.
 */
#include "Vorbis.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace sfxgen {
namespace {

// libvorbis keeps its state in four C structs that each need their own clear call.
struct Encoder {
  vorbis_info info{};
  vorbis_comment comment{};
  vorbis_dsp_state dsp{};
  vorbis_block block{};
  ogg_stream_state stream{};
  // These flags record which later setup steps have run, so an early return clears just what was
  // initialised.
  bool dspReady = false;
  bool streamReady = false;

  Encoder() {
    vorbis_info_init(&info);
    vorbis_comment_init(&comment);
  }
  ~Encoder() {
    if (streamReady) ogg_stream_clear(&stream);
    if (dspReady) {
      // Teardown runs in reverse of setup: the block was set up from the dsp state, and that from
      // info, so info goes last.
      vorbis_block_clear(&block);
      vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
  }
  // The structs own heap memory, so a copy would free it twice.
  Encoder(const Encoder&) = delete;
  Encoder& operator=(const Encoder&) = delete;
};

// A page points into buffers the stream owns and reuses, so its bytes are copied before the next
// libogg call.
void append(std::vector<std::uint8_t>& out, const ogg_page& page) {
  out.insert(out.end(), page.header, page.header + page.header_len);
  out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> encodeVorbis(const std::vector<std::int16_t>& samples, int sampleRate,
                                       float quality, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return std::vector<std::uint8_t>{};
  };
  Encoder e;
  if (vorbis_encode_init_vbr(&e.info, 1, sampleRate, quality) != 0)
    return fail("the encoder takes no such rate and quality");
  vorbis_analysis_init(&e.dsp, &e.info);
  vorbis_block_init(&e.dsp, &e.block);
  e.dspReady = true;
  // A fixed serial number: the file is the same on every run and every machine.
  ogg_stream_init(&e.stream, 0x5A6E);
  e.streamReady = true;

  std::vector<std::uint8_t> out;
  ogg_packet id;
  ogg_packet comments;
  ogg_packet codebooks;
  vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
  ogg_stream_packetin(&e.stream, &id);
  ogg_stream_packetin(&e.stream, &comments);
  ogg_stream_packetin(&e.stream, &codebooks);
  ogg_page page;
  // The audio starts on a page of its own, as decoders expect.
  while (ogg_stream_flush(&e.stream, &page) != 0) append(out, page);

  constexpr std::size_t CHUNK = 4096;
  std::size_t done = 0;
  bool ended = false;
  while (!ended) {
    // 10000 samples go in as 4096, 4096 and 1808, then a pass with n = 0 signals the end. Empty
    // input goes straight to that pass.
    const std::size_t n = std::min(CHUNK, samples.size() - done);
    if (n == 0) {
      vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    } else {
      float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
      for (std::size_t i = 0; i < n; ++i)
        buffer[0][i] = static_cast<float>(samples[done + i]) / 32768.0f;
      vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
      done += n;
    }
    // A chunk may yield no block or several, since the encoder buffers input until it has enough
    // to analyse.
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
      vorbis_analysis(&e.block, nullptr);
      vorbis_bitrate_addblock(&e.block);
      ogg_packet packet;
      while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
        ogg_stream_packetin(&e.stream, &packet);
        // Emits pages as they fill; a partly filled one waits for more packets or the closing
        // flush.
        while (ogg_stream_pageout(&e.stream, &page) != 0) {
          append(out, page);
          if (ogg_page_eos(&page)) ended = true;
        }
      }
    }
    if (n == 0) ended = true;
  }
  while (ogg_stream_flush(&e.stream, &page) != 0) append(out, page);
  return out;
}

}  // namespace sfxgen
