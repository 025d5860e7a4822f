#pragma once
// The file operations under the desktop store: a whole-file read that tells "no such file"
// apart from every other failure, a durable replace (write a temporary file, sync it,
// rename it over the record, sync the folder) and a keep-aside under a name no earlier kept
// copy has. Each step passes a fault seam first, so tests can fail it as a full disk or a
// broken drive would.
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

namespace engine::storefile {

enum class Step { Open, Read, Write, Sync, Rename, Keep };

/// Test seam: called before each step with the path it acts on; a non-zero error fails
/// the step as the system call would. Empty (the default) in the game.
using FaultHook = std::function<std::error_code(Step step, const std::filesystem::path& path)>;
void setFaultHook(FaultHook hook);

/// Reads the whole file into text. errc::no_such_file_or_directory, and only that, means
/// there is no file; a folder in its place is an error (errc::is_a_directory).
[[nodiscard]] std::error_code readAll(const std::filesystem::path& file, std::string& text);

/// Replaces file with text so that a crash or a power loss leaves either the old or the new
/// contents. On failure the temporary file is removed and file is untouched.
[[nodiscard]] std::error_code replaceDurably(const std::filesystem::path& file,
                                             const std::string& text);

/// Moves (or, with copy, copies) file aside as "<file>.unreadable.<UTC stamp>", adding
/// "-2", "-3", ... when that name is taken, so no kept copy is ever written over. The
/// chosen name is returned in aside.
[[nodiscard]] std::error_code keepAside(const std::filesystem::path& file, bool copy,
                                        std::filesystem::path& aside);

}  // namespace engine::storefile
