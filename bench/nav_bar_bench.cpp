// The navigation bar: one hover fade step (a single item redrawn) against a complete repaint.
#include <windows.h>

#include <cstdio>

#include "bench/bench_support.h"
#include "skin/frame/skin_nav_bar.h"
#include "skin/skin_state.h"

void NavBarBench() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  bench::SkinnedBenchWindow top =
      bench::MakeSkinnedBenchWindow("QmNavBarBench", WS_CLIPCHILDREN, RECT{0, 0, 260, 120}, 0xFF5A7896);
  HWND box = bench::MakeBenchChild(top.window, "QmNavBarBenchBox", RECT{8, 8, 228, 80});
  skin::SkinNavBar bar;
  bar.Attach(box, 65, 65);
  for (const char* caption : {"主页", "资源列表", "POST工具"}) bar.AddItem({}, caption);
  bar.SetFont("宋体", 13, 0x000000, 0xFFFFFF, 0);
  UpdateWindow(box);

  // What a timer tick does while an item fades in and another fades out: two single items.
  const int steps = 400;
  double start = bench::Now();
  for (int i = 0; i < steps; ++i) {
    bar.DrawItem(1, nullptr, 1, 0, 20 * (i % 8 + 1));
    bar.DrawItem(2, nullptr, 0, 0, 160 - 20 * (i % 8 + 1));
  }
  double fade = (bench::Now() - start) / steps;

  const int paints = 100;
  start = bench::Now();
  for (int i = 0; i < paints; ++i) bar.PaintAll();
  double full = (bench::Now() - start) / paints;
  std::printf("%-32s %8.2f ms per fade tick %8.2f ms per full paint\n", "nav bar (3 items, halo)", fade * 1000,
              full * 1000);
  DestroyWindow(box);
  bench::EndSkinnedBenchWindow(top);
}
