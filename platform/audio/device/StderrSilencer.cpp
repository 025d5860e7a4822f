/*
 * Points the process's standard error at /dev/null on construction and back on destruction, at the
 * descriptor level, so that text written by C libraries is caught as well.
 */
#include "platform/audio/device/StderrSilencer.h"

#include <cstdio>
#include <cstdlib>

#ifndef __EMSCRIPTEN__
#include <fcntl.h>
#include <unistd.h>
#endif

namespace engine {

StderrSilencer::StderrSilencer() {
#ifndef __EMSCRIPTEN__
  if (std::getenv("ALSOFT_LOGLEVEL")) return;
  std::fflush(stderr);
  int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (nowhere < 0) return;
  saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  // Redirected only once a copy exists; without one the destructor could not bring it back.
  if (saved_ >= 0) dup2(nowhere, STDERR_FILENO);
  close(nowhere);
#endif
}

StderrSilencer::~StderrSilencer() {
#ifndef __EMSCRIPTEN__
  if (saved_ < 0) return;
  std::fflush(stderr);
  dup2(saved_, STDERR_FILENO);
  close(saved_);
#endif
}

}  // namespace engine
