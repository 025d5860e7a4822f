#pragma once
// Clips the web build leaves out of its first package (the music loop, a tenth of what a
// phone downloads before anything shows) come from the page's server afterwards. The fetch
// starts two animation frames after a clip is first asked for, so neither the download nor
// the decoding delays the first frame. The desktop has every clip on disk and fetches none.
#include <functional>
#include <optional>
#include <string>

namespace engine {

/// Whether clips missing from the asset roots are fetched (the web build).
[[nodiscard]] bool fetchesLateClips();

/// Fetches `assets/<clip>.ogg` from the page's server, has the browser decode it and calls
/// `done` with the samples as a 16-bit WAV file, or with none when the server has no such
/// file or the browser cannot decode it. In the browser `done` runs later, from its event
/// loop; elsewhere it runs at once, with none.
void fetchLateClip(const std::string& clip, std::function<void(std::optional<std::string>)> done);

}  // namespace engine
