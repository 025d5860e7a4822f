#include "platform/jobs/Workers.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>

namespace engine {
namespace {
// The loop whole on the calling thread, as lane 0.
void runHere(std::size_t count, std::size_t grain,
             void (*call)(void*, std::size_t, std::size_t, int), void* fn) {
  for (std::size_t b = 0; b < count; b += grain) call(fn, b, std::min(count, b + grain), 0);
}

#if ENGINE_WORKER_THREADS
// How long a thread looks out for the next job before it sleeps: about a frame's other
// work, so that back-to-back loops (a simulated battle) do not pay for waking it each
// time, while a game at 60 frames a second lets it sleep most of each frame.
constexpr auto WATCH = std::chrono::microseconds(300);

// A spin that leaves the core's other thread the pipeline and the bus, instead of a call
// into the system that may hand the core away.
void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#else
  std::this_thread::yield();
#endif
}

int threadsWanted() {
  // Beyond a few lanes a frame's loops are too short to gain from more: the hand-over
  // costs more than the slices save.
  constexpr int MAX_THREADS = 3;
  if (const char* set = std::getenv("SANGUO_WORKERS")) {
    char* end = nullptr;
    long n = std::strtol(set, &end, 10);
    if (end != set && *end == '\0' && n >= 0) return static_cast<int>(std::min<long>(n, 64));
  }
  int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, MAX_THREADS);
}
#else
int threadsWanted() {
  return 0;
}
#endif
}  // namespace

std::unique_ptr<Workers>& Workers::pool() {
  static std::unique_ptr<Workers> pool = std::make_unique<Workers>(threadsWanted());
  return pool;
}

Workers& Workers::get() {
  return *pool();
}

void Workers::use(int threads) {
  pool() = std::make_unique<Workers>(std::max(threads, 0));
}

#if !ENGINE_WORKER_THREADS
Workers::Workers(int /*threads*/) {}
Workers::~Workers() = default;

void Workers::runSlices(std::size_t count, std::size_t grain, Call call, void* fn) {
  runHere(count, std::max<std::size_t>(grain, 1), call, fn);
}
#else
Workers::Workers(int threads) {
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this, lane = i + 1] { serve(lane); });
  }
}

Workers::~Workers() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void Workers::runSlices(std::size_t count, std::size_t grain, Call call, void* fn) {
  grain = std::max<std::size_t>(grain, 1);
  // Fewer slices than lanes are not worth handing over.
  if (threads_.empty() || count < 4 * grain) {
    runHere(count, grain, call, fn);
    return;
  }
  std::uint64_t generation;
  bool sleepers;
  {
    std::lock_guard lock(mutex_);
    call_ = call;
    fn_ = fn;
    count_ = count;
    grain_ = grain;
    slices_ = (count + grain - 1) / grain;
    next_ = 0;
    done_.store(0, std::memory_order_relaxed);
    generation = generation_.load(std::memory_order_relaxed) + 1;
    generation_.store(generation, std::memory_order_release);
    sleepers = sleeping_ > 0;
  }
  if (sleepers) wake_.notify_all();
  work(generation, 0);
  // The slices still running are short: waiting for them awake is far quicker than
  // being woken.
  while (done_.load(std::memory_order_acquire) != slices_) pause();
  std::lock_guard lock(mutex_);
  fn_ = nullptr;
}

void Workers::work(std::uint64_t generation, int lane) {
  std::unique_lock lock(mutex_);
  // A thread that comes late finds the job over, or the next one begun: it leaves the
  // rest to the threads that came in time.
  while (generation_.load(std::memory_order_relaxed) == generation && next_ < slices_) {
    std::size_t begin = next_++ * grain_;
    std::size_t end = std::min(count_, begin + grain_);
    Call call = call_;
    void* fn = fn_;
    lock.unlock();
    call(fn, begin, end, lane);
    done_.fetch_add(1, std::memory_order_release);
    lock.lock();
  }
}

void Workers::serve(int lane) {
  std::uint64_t seen = 0;
  for (;;) {
    auto until = std::chrono::steady_clock::now() + WATCH;
    while (generation_.load(std::memory_order_acquire) == seen &&
           std::chrono::steady_clock::now() < until) {
      pause();
    }
    std::uint64_t job;
    {
      std::unique_lock lock(mutex_);
      ++sleeping_;
      wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
      --sleeping_;
      if (stopping_) return;
      job = seen = generation_.load();
    }
    work(job, lane);
  }
}

#endif

}  // namespace engine
