#pragma once
// The file operations under the desktop store: a whole-file read that takes only a regular
// file of at most MAX_FILE_BYTES and tells "no such file" apart from every other failure, a
// durable replace (write a temporary file of its own, sync it, rename it over the record,
// sync the folder), a keep-aside under a name no earlier kept copy has, and the claim one
// running game holds on a folder so that no other writes there. Each step passes a fault
// seam first, so tests can fail it as a full disk or a broken drive would.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace engine::storefile {

/// The most a store file may hold. A record is a few hundred bytes; anything near this is
/// not ours, and reading it whole would only cost memory.
constexpr std::size_t MAX_FILE_BYTES = std::size_t{1} << 20;

/// The store's own refusals, beside the system's errors.
enum class Refusal { NotRegular = 1, TooLarge, NoFreeName };
/// The name the standard library looks for, so a Refusal converts to an error code.
[[nodiscard]] std::error_code make_error_code(Refusal r);  // NOLINT(readability-identifier-naming)

enum class Step { Open, Read, Write, Sync, Rename, Keep, Lock };

/// Test seam: called before each step with the path it acts on; a non-zero error fails
/// the step as the system call would. Empty (the default) in the game.
using FaultHook = std::function<std::error_code(Step step, const std::filesystem::path& path)>;
void setFaultHook(FaultHook hook);

/// Reads the whole file into text. errc::no_such_file_or_directory, and only that, means
/// there is no file; a folder in its place is errc::is_a_directory, a FIFO, a device or a
/// socket Refusal::NotRegular (found without waiting on it), and a file over
/// MAX_FILE_BYTES Refusal::TooLarge.
[[nodiscard]] std::error_code readAll(const std::filesystem::path& file, std::string& text);

/// Replaces file with text so that a crash or a power loss leaves either the old or the new
/// contents. The temporary file is created afresh under a name of this process's own and
/// never through a link, so another writer's file or a planted link is never written into.
/// published says whether file now holds text (the rename happened), which a failure of
/// the last step (syncing the folder) leaves true. On any earlier failure the temporary
/// file is removed and file is untouched.
[[nodiscard]] std::error_code replaceDurably(const std::filesystem::path& file,
                                             const std::string& text, bool& published);

/// Keeps the stored data aside as "<file>.unreadable.<UTC stamp>", adding "-2", "-3", ...
/// when that name is taken, so no kept copy is ever written over: moves file there, or with
/// copy writes text (what was read from it) to a new file there. The chosen name is
/// returned in aside.
[[nodiscard]] std::error_code keepAside(const std::filesystem::path& file, bool copy,
                                        const std::string& text, std::filesystem::path& aside);

/// Removes the temporary files that a run killed in the middle of a save left beside file.
/// Only for the holder of the folder's claim: another writer's file may be in use.
void removeLeftovers(const std::filesystem::path& file);

/// One running game's claim on a save folder: an exclusive lock on "store.lock" in it, held
/// while this object lives and let go by the system when the process ends, however it ends.
class FolderClaim {
 public:
  enum class State {
    Held,         ///< this process is the folder's one writer
    Busy,         ///< another running game holds it
    Unavailable,  ///< the lock cannot be had here (a read-only folder, no locks on this
                  ///< file system): writing goes on, guarded by the check before each save
  };
  FolderClaim() = default;
  ~FolderClaim();
  FolderClaim(const FolderClaim&) = delete;
  FolderClaim& operator=(const FolderClaim&) = delete;

  /// Lets go of any earlier claim, then tries for the folder's, without waiting. why holds
  /// the reason when the answer is Unavailable.
  State take(const std::filesystem::path& folder, std::error_code& why);
  void release();

 private:
  int fd_ = -1;
};

}  // namespace engine::storefile

template <>
struct std::is_error_code_enum<engine::storefile::Refusal> : std::true_type {};
