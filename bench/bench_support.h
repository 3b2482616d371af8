#pragma once
// What the benchmarks share: a clock, and for the skin benchmarks a skinned popup whose
// rendered background (what every skinned control copies from) is one colour.
#include <windows.h>

#include <cstdint>

namespace bench {

// Seconds on the performance counter.
double Now();

struct SkinnedBenchWindow {
  HWND window = nullptr;
  int skinId = 0;
};

// A visible popup of the class name (registered here) at the rectangle, in the skin's table as
// a frame window with a rendered background of `argb`.
SkinnedBenchWindow MakeSkinnedBenchWindow(const char* className, DWORD style, RECT at, std::uint32_t argb);
// Takes the window out of the skin's table (its background goes with the record) and destroys it.
void EndSkinnedBenchWindow(const SkinnedBenchWindow& w);

}  // namespace bench
