/*
 * In the browser, waits two animation frames, downloads a clip and hands its bytes to a callback;
 * elsewhere it reports none at once. The Request travels through the C callbacks as a raw pointer,
 * and whichever of arrived or failed runs deletes it.
 */
#include "platform/audio/device/LateClipFetch.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {

struct Request {
  std::string url;
  std::function<void(std::optional<std::string>)> done;
  int framesToWait = 2;  ///< the first frame is drawn during the second
};

void arrived(void* arg, void* data, int size) {
  auto* request = static_cast<Request*>(arg);
  // Copied into a string because Emscripten frees the data once this callback returns.
  request->done(std::string(static_cast<const char*>(data), static_cast<std::size_t>(size)));
  delete request;
}

void failed(void* arg) {
  auto* request = static_cast<Request*>(arg);
  request->done(std::nullopt);
  delete request;
}

void nextFrame(void* arg) {
  auto* request = static_cast<Request*>(arg);
  // Starting from 2, the first call leaves 1 and waits again; the second leaves 0 and starts the
  // download.
  if (--request->framesToWait > 0) {
    emscripten_async_call(nextFrame, request, -1);  // -1: on the next animation frame
    return;
  }
  emscripten_async_wget_data(request->url.c_str(), request, arrived, failed);
}

}  // namespace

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
