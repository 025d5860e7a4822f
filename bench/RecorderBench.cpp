// The session recorder's cost in a frame (app/replay/Recorder.h): a frame of one finger
// dragging, the heaviest steady input, with a step that wavers as a browser's does. Its
// counters: allocations per frame once recording (goal none) and the bytes a minute of such
// frames at 60 a second takes, beside an idle minute's (goal 64 KB).
#include <benchmark/benchmark.h>

#include "app/replay/Recorder.h"
#include "bench/AllocationCount.h"

namespace {

constexpr long FRAMES_PER_MINUTE = 60 * 60;

void dragFrame(replay::Recorder& r, long i) {
  auto wobble = static_cast<float>(i % 97);
  r.pointer({1, engine::PointerPhase::MOVE, replay::quantize({300.0f + wobble, 1200.0f - wobble})});
  r.endFrame(16667 + (i % 7) * 40 - 120, 0);
}

double kilobytesPerMinute(bool dragging) {
  replay::Recorder r;
  r.begin({});
  for (long i = 0; i < FRAMES_PER_MINUTE; ++i) {
    if (dragging) {
      dragFrame(r, i);
    } else {
      r.endFrame(16667 + (i % 7) * 40 - 120, 0);
    }
  }
  return static_cast<double>(r.bytesUsed()) / 1024.0;
}

void BM_RecorderFrame(benchmark::State& state) {
  replay::Recorder r;
  r.begin({});
  long i = 0;
  // Warm: the buffer is allocated once, at the recording's start.
  for (; i < 100; ++i) dragFrame(r, i);
  long made = 0;
  {
    bench::AllocationScope allocations;
    for (; i < 10100; ++i) dragFrame(r, i);
    made = allocations.made();
  }
  for (auto _ : state) {
    if (r.frames() >= static_cast<long>(replay::Recorder::MINUTES) * FRAMES_PER_MINUTE) {
      r.begin({});
    }
    dragFrame(r, i++);
    benchmark::DoNotOptimize(r.bytesUsed());
  }
  state.counters["allocs_per_frame"] = static_cast<double>(made) / 10000.0;
  state.counters["kb_per_minute_dragging"] = kilobytesPerMinute(true);
  state.counters["kb_per_minute_idle"] = kilobytesPerMinute(false);
}
BENCHMARK(BM_RecorderFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
