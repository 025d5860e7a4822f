#pragma once
// A few threads that share out a loop with the one that runs the frame, for work that
// splits into independent slices (every unit steering from one snapshot). The caller works
// too and returns once every slice is done, so a loop runs as if on one thread, only
// sooner; each slice is given a lane number, so that it can keep its own scratch space.
// The browser build has no threads: there every loop runs whole on the calling thread.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <vector>

// Whether this build has threads to share loops with.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define ENGINE_WORKER_THREADS 0
#else
#define ENGINE_WORKER_THREADS 1
#endif

namespace engine {

class Workers {
 public:
  /// The pool of the process. Its size comes from SANGUO_WORKERS (threads besides the
  /// caller; 0 runs everything on the caller) or else from the machine, at most 3.
  static Workers& get();
  /// Replaces the pool of the process by one of `threads` threads (tests and benchmarks
  /// compare lanes with none). Never while a loop runs.
  static void use(int threads);

  explicit Workers(int threads);
  ~Workers();
  Workers(const Workers&) = delete;
  Workers& operator=(const Workers&) = delete;

  /// Lanes a slice may be given: the threads and the caller.
  [[nodiscard]] int lanes() const {
#if ENGINE_WORKER_THREADS
    return static_cast<int>(threads_.size()) + 1;
#else
    return 1;
#endif
  }

  /// Runs fn(begin, end, lane) over [0, count) in slices of `grain` (the last may be
  /// shorter), spread over the lanes (0 is the calling thread), and returns when all have
  /// run. Not re-entrant: a slice must not call run. Nothing is allocated: fn is called
  /// where it stands.
  template <class F>
  void run(std::size_t count, std::size_t grain, F&& fn) {
    using Fn = std::remove_reference_t<F>;
    runSlices(
        count, grain,
        [](void* f, std::size_t begin, std::size_t end, int lane) {
          (*static_cast<Fn*>(f))(begin, end, lane);
        },
        const_cast<void*>(static_cast<const void*>(&fn)));
  }

 private:
  using Call = void (*)(void* fn, std::size_t begin, std::size_t end, int lane);
  static std::unique_ptr<Workers>& pool();
  void runSlices(std::size_t count, std::size_t grain, Call call, void* fn);
#if ENGINE_WORKER_THREADS
  void serve(int lane);
  /// Takes slices of job `generation` until none is left.
  void work(std::uint64_t generation, int lane);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<std::thread> threads_;
  // Guarded by mutex_; the generation is written under it and read without it too.
  bool stopping_ = false;
  int sleeping_ = 0;
  std::atomic<std::uint64_t> generation_{0};
  Call call_ = nullptr;
  void* fn_ = nullptr;
  std::size_t count_ = 0, grain_ = 1, slices_ = 0, next_ = 0;
  std::atomic<std::size_t> done_{0};
#endif
};

}  // namespace engine
