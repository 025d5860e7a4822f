/*
 * Implements the durable file steps beneath the store on POSIX descriptors, with failures handed
 * back as std::error_code. Writing and syncing share small helpers that own the descriptor and
 * turn errno into a code, so a caller simply stops at the first error. Tests reach the failure
 * paths through one process-wide hook, consulted before the step it names; readAll, replaceDurably
 * and keepAside keep no other state between calls.
 */
#include "platform/store/StoreFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace engine::storefile {
namespace fs = std::filesystem;
namespace {
FaultHook& hook() {
  static FaultHook h;
  return h;
}

std::error_code fault(Step step, const fs::path& path) {
  return hook() ? hook()(step, path) : std::error_code();
}

// Must run straight after the failing call, while errno still belongs to it. In a return statement
// the code is built before a local Fd closes, so that close cannot overwrite it.
std::error_code lastError() {
  return {errno, std::generic_category()};
}

// Closes on every path out, so a failed step never leaks the descriptor.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

std::error_code syncFd(int fd, const fs::path& path) {
  if (auto ec = fault(Step::Sync, path)) return ec;
  return ::fsync(fd) == 0 ? std::error_code() : lastError();
}

std::error_code syncFolder(const fs::path& folder) {
  Fd dir{::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (dir.fd < 0) return lastError();
  return syncFd(dir.fd, folder);
}

std::error_code writeSynced(const fs::path& tmp, const std::string& text) {
  if (auto ec = fault(Step::Open, tmp)) return ec;
  Fd out{::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)};
  if (out.fd < 0) return lastError();
  if (auto ec = fault(Step::Write, tmp)) return ec;
  const char* p = text.data();
  std::size_t left = text.size();
  // write may take fewer bytes than asked: of 10000, a first call taking 4096 leaves p 4096
  // further on and 5904 to go. An interrupted call is simply tried again.
  while (left > 0) {
    ssize_t n = ::write(out.fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return lastError();
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (auto ec = syncFd(out.fd, tmp)) return ec;
  // Takes the descriptor away from Fd, so it is closed once, here, where a failing close can still
  // be reported.
  int fd = out.fd;
  out.fd = -1;
  return ::close(fd) == 0 ? std::error_code() : lastError();
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}
}  // namespace

void setFaultHook(FaultHook h) {
  hook() = std::move(h);
}

std::error_code readAll(const fs::path& file, std::string& text) {
  text.clear();
  if (auto ec = fault(Step::Open, file)) return ec;
  Fd in{::open(file.c_str(), O_RDONLY | O_CLOEXEC)};
  if (in.fd < 0) return lastError();
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return lastError();
  // Opening a folder read-only succeeds, so it has to be told apart here.
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (auto ec = fault(Step::Read, file)) return ec;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return lastError();
    if (n == 0) return {};
    text.append(buf, static_cast<std::size_t>(n));
  }
}

std::error_code replaceDurably(const fs::path& file, const std::string& text) {
  fs::path tmp = file;
  tmp += ".tmp";
  std::error_code ec = writeSynced(tmp, text);
  // ec carries the first failure past the later steps to the single cleanup below.
  if (!ec) ec = fault(Step::Rename, file);
  if (!ec) fs::rename(tmp, file, ec);
  if (ec) {
    // A half-written temporary file must not linger where a later look might take it
    // for a record.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return ec;
  }
  // The rename is only durable once the folder's entry is on the disk.
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  if (auto syncEc = syncFolder(folder)) return syncEc;
  return {};
}

std::error_code keepAside(const fs::path& file, bool copy, fs::path& aside) {
  std::string base = file.string() + ".unreadable." + utcStamp();
  for (int n = 1;; ++n) {
    aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    std::error_code ec;
    // symlink_status does not follow links, so a link pointing nowhere still counts as a taken
    // name.
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
    if ((ec = fault(Step::Keep, aside))) return ec;
    if (copy) {
      // copy_options::none refuses an existing target, so a copy never lands on another.
      fs::copy_file(file, aside, fs::copy_options::none, ec);
      if (ec == std::errc::file_exists) continue;
    } else {
      fs::rename(file, aside, ec);
    }
    return ec;
  }
}

}  // namespace engine::storefile
