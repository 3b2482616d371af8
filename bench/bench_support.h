#pragma once
// What the benchmarks share: a clock, and for the skin benchmarks a skinned popup whose
// rendered background (what every skinned control copies from) is one colour.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace bench {

// Seconds on the performance counter.
double Now();

// Prints the best of three runs of `count` paints, in paints per second.
template <class Paint>
void MeasurePaints(const char* name, int count, Paint paint) {
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    double start = Now();
    for (int i = 0; i < count; ++i) paint(i);
    best = std::min(best, Now() - start);
  }
  std::printf("%-32s %8d    %9.3f s %9.0f paints/s\n", name, count, best, count / best);
  std::fflush(stdout);
}

struct SkinnedBenchWindow {
  HWND window = nullptr;
  int skinId = 0;
};

// A visible popup of the class name (registered here) at the rectangle, in the skin's table as
// a frame window with a rendered background of `argb`.
SkinnedBenchWindow MakeSkinnedBenchWindow(const char* className, DWORD style, RECT at, std::uint32_t argb);
// A visible child of `parent` at the rectangle, of a plain class of that name (registered here).
HWND MakeBenchChild(HWND parent, const char* className, RECT at);
// Takes the window out of the skin's table (its background goes with the record) and destroys it.
void EndSkinnedBenchWindow(const SkinnedBenchWindow& w);

}  // namespace bench
