// [SECTION] Faults and descriptors
// [SECTION] Reading
// [SECTION] Replacing
// [SECTION] Keeping aside and leftovers
// [SECTION] The folder's claim
#include "platform/store/StoreFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <ctime>

namespace engine::storefile {
namespace fs = std::filesystem;

// [SECTION] Faults and descriptors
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
  std::error_code close() {
    int f = fd;
    fd = -1;
    return ::close(f) == 0 ? std::error_code() : lastError();
  }
};

class RefusalCategory : public std::error_category {
 public:
  [[nodiscard]] const char* name() const noexcept override { return "store"; }
  [[nodiscard]] std::string message(int value) const override {
    switch (static_cast<Refusal>(value)) {
      case Refusal::NotRegular:
        return "not a regular file";
      case Refusal::TooLarge:
        return "larger than the " + std::to_string(MAX_FILE_BYTES >> 20) +
               " MiB a store file may hold";
      case Refusal::NoFreeName:
        return "no free name for a temporary file";
    }
    return "unknown refusal";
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

std::error_code writeAll(int fd, const std::string& text) {
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return lastError();
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return {};
}

// A new file only: O_EXCL fails on anything already at the path, a link included, and
// O_NOFOLLOW keeps the last part of the path from being one.
constexpr int CREATE_NEW = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;

/// Writes text to a file created at path, synced; the file is left behind on failure.
std::error_code writeNewSynced(const fs::path& path, const std::string& text, bool& created) {
  created = false;
  if (auto ec = fault(Step::Open, path)) return ec;
  Fd out{::open(path.c_str(), CREATE_NEW, 0644)};
  if (out.fd < 0) return lastError();
  created = true;
  if (auto ec = fault(Step::Write, path)) return ec;
  if (auto ec = writeAll(out.fd, text)) return ec;
  if (auto ec = syncFd(out.fd, path)) return ec;
  return out.close();
}

std::string utcStamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm tm{};
  gmtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

std::string tmpPrefix(const fs::path& file) {
  return file.filename().string() + ".tmp";
}
}  // namespace

std::error_code make_error_code(Refusal r) {
  static const RefusalCategory CATEGORY;
  return {static_cast<int>(r), CATEGORY};
}

void setFaultHook(FaultHook h) {
  hook() = std::move(h);
}

// [SECTION] Reading
std::error_code readAll(const fs::path& file, std::string& text) {
  text.clear();
  if (auto ec = fault(Step::Open, file)) return ec;
  // Non-blocking, so that a FIFO with no writer opens at once instead of holding the start
  // until one comes; the type check below then refuses it.
  Fd in{::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (in.fd < 0) return lastError();
  struct stat st {};
  if (::fstat(in.fd, &st) != 0) return lastError();
  if (S_ISDIR(st.st_mode)) return std::make_error_code(std::errc::is_a_directory);
  if (!S_ISREG(st.st_mode)) return Refusal::NotRegular;
  if (static_cast<std::size_t>(st.st_size) > MAX_FILE_BYTES) return Refusal::TooLarge;
  if (auto ec = fault(Step::Read, file)) return ec;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(in.fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return lastError();
    if (n == 0) return {};
    text.append(buf, static_cast<std::size_t>(n));
    // The size was checked, but the file may grow while it is read.
    if (text.size() > MAX_FILE_BYTES) {
      text.clear();
      return Refusal::TooLarge;
    }
  }
}

// [SECTION] Replacing
std::error_code replaceDurably(const fs::path& file, const std::string& text, bool& published) {
  published = false;
  // The process id keeps two running games (or an older build without the folder's claim)
  // off each other's temporary files; the counter steps past anything already there.
  const std::string base = file.string() + ".tmp." + std::to_string(::getpid());
  std::error_code ec;
  fs::path tmp;
  for (int n = 0;; ++n) {
    if (n == 100) return Refusal::NoFreeName;
    tmp = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    bool created = false;
    ec = writeNewSynced(tmp, text, created);
    if (ec == std::errc::file_exists && !created) continue;
    if (ec && !created) return ec;
    break;
  }
  if (!ec) ec = fault(Step::Rename, file);
  if (!ec) fs::rename(tmp, file, ec);
  if (ec) {
    // A half-written temporary file must not linger where a later look might take it
    // for a record.
    std::error_code ignored;
    fs::remove(tmp, ignored);
    return ec;
  }
  published = true;
  // The rename is only durable once the folder's entry is on the disk.
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  return syncFolder(folder);
}

// [SECTION] Keeping aside and leftovers
std::error_code keepAside(const fs::path& file, bool copy, const std::string& text,
                          fs::path& aside) {
  std::string base = file.string() + ".unreadable." + utcStamp();
  for (int n = 1;; ++n) {
    aside = n == 1 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    std::error_code ec;
    if (fs::symlink_status(aside, ec).type() != fs::file_type::not_found) continue;
    if ((ec = fault(Step::Keep, aside))) return ec;
    if (copy) {
      // What was read is what is kept: a second read of file could meet something else.
      bool created = false;
      ec = writeNewSynced(aside, text, created);
      if (ec == std::errc::file_exists && !created) continue;
      if (ec && created) {
        std::error_code ignored;
        fs::remove(aside, ignored);
      }
    } else {
      fs::rename(file, aside, ec);
    }
    return ec;
  }
}

void removeLeftovers(const fs::path& file) {
  const std::string prefix = tmpPrefix(file);
  fs::path folder = file.parent_path().empty() ? fs::path(".") : file.parent_path();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // A folder of that name is nobody's temporary file; a link is removed, not followed.
    std::error_code typeEc;
    if (it->symlink_status(typeEc).type() == fs::file_type::directory) continue;
    std::error_code ignored;
    fs::remove(it->path(), ignored);
  }
}

// [SECTION] The folder's claim
FolderClaim::~FolderClaim() {
  release();
}

void FolderClaim::release() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

FolderClaim::State FolderClaim::take(const fs::path& folder, std::error_code& why) {
  release();
  why.clear();
  const fs::path path = folder / "store.lock";
  if ((why = fault(Step::Lock, path))) return State::Unavailable;
  // Write access is not needed for the lock: an existing file in a read-only folder serves.
  Fd lock{::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644)};
  if (lock.fd < 0) lock.fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (lock.fd < 0) {
    why = lastError();
    return State::Unavailable;
  }
  struct stat st {};
  if (::fstat(lock.fd, &st) != 0) {
    why = lastError();
    return State::Unavailable;
  }
  if (!S_ISREG(st.st_mode)) {
    why = Refusal::NotRegular;
    return State::Unavailable;
  }
  if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EWOULDBLOCK) return State::Busy;
    why = lastError();
    return State::Unavailable;
  }
  fd_ = lock.fd;
  lock.fd = -1;
  return State::Held;
}

}  // namespace engine::storefile
