#pragma once
// A folder of this process's own under the system's temporary folder, emptied at the start
// and removed at the end: where a replay keeps the recorded store, away from any record.
#include <unistd.h>

#include <filesystem>
#include <string>

namespace replay {

struct ScratchFolder {
  std::filesystem::path path;
  ScratchFolder()
      : path(std::filesystem::temp_directory_path() /
             ("sanguo-replay-" + std::to_string(static_cast<long>(getpid())))) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
};

}  // namespace replay
