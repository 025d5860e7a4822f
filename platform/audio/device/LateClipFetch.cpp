/*
 * In the browser, waits for the second animation frame, downloads a clip, has the page decode it
 * and hands it back as a WAV file in memory; elsewhere it reports at once that there is none. One
 * heap-allocated request travels as a raw pointer from the frame callbacks through the JavaScript
 * and back into one of two exported C functions, which calls the callback and frees it.
 */
#include "platform/audio/device/LateClipFetch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__

// Fetches the clip, decodes it at its own rate (read from the Vorbis header, so nothing is
// resampled) and writes it as a 16-bit WAV file into the module's memory for
// sanguo_clip_arrived; any failure ends in sanguo_clip_failed.
EM_JS(void, fetchDecoded, (const char* url, void* request), {
  var fail = function() {
    _sanguo_clip_failed(request);
  };
  fetch(UTF8ToString(url))
      .then(function(response) {
        // fetch() also resolves for a 404, so a bad status is thrown to reach the catch below.
        if (!response.ok) throw new Error(response.status);
        return response.arrayBuffer();
      })
      .then(function(ogg) {
        // In an Ogg Vorbis file the sample rate sits at byte 40: a 28-byte page header, then 12
        // bytes of the first packet. A short file or an odd rate falls back to 44100, since
        // decodeAudioData resamples to the context's rate.
        var rate = ogg.byteLength > 44 ? new DataView(ogg).getUint32(40, true) : 0;
        if (rate < 8000 || rate > 96000) rate = 44100;
        var context = new OfflineAudioContext(1, 1, rate);
        context.decodeAudioData(
            ogg,
            function(audio) {
              var channels = Math.min(audio.numberOfChannels, 2);
              var frames = audio.length;
              // A 44-byte header, then two bytes per sample: 1000 stereo frames make 44 + 4000 =
              // 4044 bytes, and the RIFF size field holds 4036.
              var size = 44 + frames * channels * 2;
              var wav = new DataView(new ArrayBuffer(size));
              var text = function(at, s) {
                for (var i = 0; i < 4; ++i) wav.setUint8(at + i, s.charCodeAt(i));
              };
              text(0, "RIFF");
              wav.setUint32(4, size - 8, true);
              text(8, "WAVE");
              text(12, "fmt ");
              wav.setUint32(16, 16, true);
              wav.setUint16(20, 1, true);
              wav.setUint16(22, channels, true);
              wav.setUint32(24, audio.sampleRate, true);
              wav.setUint32(28, audio.sampleRate * channels * 2, true);
              wav.setUint16(32, channels * 2, true);
              wav.setUint16(34, 16, true);
              text(36, "data");
              wav.setUint32(40, frames * channels * 2, true);
              for (var c = 0; c < channels; ++c) {
                var samples = audio.getChannelData(c);
                // Interleaves the channels: in stereo the left samples go to bytes 44, 48, 52 and
                // the right ones to 46, 50, 54.
                for (var f = 0, at = 44 + c * 2; f < frames; ++f, at += channels * 2) {
                  var v = Math.max(-1, Math.min(1, samples[f]));
                  wav.setInt16(at, v < 0 ? v * 32768 : v * 32767, true);
                }
              }
              // This block only has to last for the call, because sanguo_clip_arrived copies it
              // into a string.
              var bytes = _malloc(size);
              HEAPU8.set(new Uint8Array(wav.buffer), bytes);
              _sanguo_clip_arrived(request, bytes, size);
              _free(bytes);
            },
            fail);
      })
      .catch(fail);
});

namespace {

struct Request {
  std::string url;
  std::function<void(std::optional<std::string>)> done;
  int framesToWait = 2;  ///< the first frame is drawn during the second
};

void nextFrame(void* arg) {
  auto* request = static_cast<Request*>(arg);
  // Counts 2, 1, 0: the first call only books another frame, the second starts the fetch.
  if (--request->framesToWait > 0) {
    emscripten_async_call(nextFrame, request, -1);  // -1: on the next animation frame
    return;
  }
  fetchDecoded(request->url.c_str(), request);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void sanguo_clip_arrived(void* arg, void* data, int size) {
  auto* request = static_cast<Request*>(arg);
  request->done(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
  delete request;
}

extern "C" EMSCRIPTEN_KEEPALIVE void sanguo_clip_failed(void* arg) {
  auto* request = static_cast<Request*>(arg);
  request->done(std::nullopt);
  delete request;
}

bool fetchesLateClips() {
  return true;
}

void fetchLateClip(const std::string& clip, std::function<void(std::optional<std::string>)> done) {
  auto* request = new Request{"assets/" + clip + ".ogg", std::move(done)};
  emscripten_async_call(nextFrame, request, -1);
}

#else

bool fetchesLateClips() {
  return false;
}

void fetchLateClip(const std::string&, std::function<void(std::optional<std::string>)> done) {
  // Nothing to fetch from: the clip is missing.
  done(std::nullopt);
}

#endif

}  // namespace engine
