#pragma once
// Sends standard error to nowhere while it lives. Opening an audio device on a machine
// without sound hardware makes the system's sound libraries print a screenful of their own
// errors; the game reports the outcome in one line instead. Setting ALSOFT_LOGLEVEL (to
// see why a device will not open) keeps standard error as it is. Does nothing on the web.
namespace engine {

class StderrSilencer {
 public:
  StderrSilencer();
  ~StderrSilencer();
  StderrSilencer(const StderrSilencer&) = delete;
  StderrSilencer& operator=(const StderrSilencer&) = delete;

 private:
  [[maybe_unused]] int saved_ = -1;  // the web has no standard error to silence
};

}  // namespace engine
