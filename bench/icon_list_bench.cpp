// The skin list in icon mode, 400 x 300 with 1,000, 10,000 and 100,000 items of picture files
// or icon files (drawn through icon handles): at the top and at the end of the list one full
// paint, one scroll step and one hover step from cell to cell.
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

void Put32(std::vector<std::uint8_t>& b, size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// A 32 x 32 picture of one colour: a bitmap file, or an icon file holding the same pixels.
std::vector<std::uint8_t> Picture(bool icon) {
  const int side = 32;
  const size_t pixels = side * side * 4, mask = side * 4;
  const size_t header = icon ? 6 + 16 : 14;
  std::vector<std::uint8_t> b(header + 40 + pixels + (icon ? mask : 0));
  if (icon) {
    b[2] = 1;
    b[4] = 1;
    b[6] = b[7] = side;
    b[10] = 1;
    b[12] = 32;
    Put32(b, 14, static_cast<std::uint32_t>(40 + pixels + mask));
    Put32(b, 18, 22);
  } else {
    b[0] = 'B';
    b[1] = 'M';
    Put32(b, 2, static_cast<std::uint32_t>(b.size()));
    Put32(b, 10, 54);
  }
  Put32(b, header, 40);
  Put32(b, header + 4, side);
  Put32(b, header + 8, icon ? side * 2 : side);
  b[header + 12] = 1;
  b[header + 14] = 32;
  for (size_t i = header + 40; i < header + 40 + pixels; i += 4) {
    b[i] = 0x30;
    b[i + 1] = 0xA0;
    b[i + 2] = 0x30;
    b[i + 3] = 0xFF;
  }
  return b;
}

}  // namespace

void IconListBench() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  bench::SkinnedBenchWindow top =
      bench::MakeSkinnedBenchWindow("QmIconListBench", WS_CLIPCHILDREN, {20, 20, 460, 360}, 0xFFE0E8F0);
  Pump();
  int n = 0;
  for (int items : {1000, 10000, 100000})
    for (bool icon : {false, true}) {
      const std::string name = "QmIconListBenchHost" + std::to_string(++n);
      HWND host = bench::MakeBenchChild(top.window, name.c_str(), RECT{20, 20, 420, 320});
      Pump();
      {
        skin::SkinListView list;
        list.AttachIconMode(host);
        const std::vector<std::uint8_t> picture = Picture(icon);
        list.SetRedrawOnInsert(0);
        for (int i = 1; i <= items; ++i) list.InsertItem(std::nullopt, picture, "工具" + std::to_string(i));
        list.Refresh();
        const char* kind = icon ? "icon files" : "bitmap files";
        list.PaintIcons();  // warms up GDI+, the fonts and the pictures
        for (bool end : {false, true}) {
          auto& bar = list.VScrollBar;
          bar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, end ? bar.Maximum : bar.Minimum);
          list.OnScroll(bar.Position());
          const char* where = end ? "end" : "top";
          double t = bench::Now();
          for (int i = 0; i < 10; ++i) list.PaintIcons();
          const double paint = (bench::Now() - t) / 10;
          std::printf("%-28s %7d items at %-4s %9.2f ms (%s)\n", "icon list full paint", items, where, paint * 1000,
                      kind);
          // A wheel step away from the end and back: the list lays out and paints again.
          t = bench::Now();
          for (int i = 0; i < 10; ++i) bar.ScrollAction((i % 2 == 0) != end ? 1 : 0, skin::ScrollWheel);
          const double scroll = (bench::Now() - t) / 10;
          std::printf("%-28s %7d items at %-4s %9.2f ms (%s)\n", "icon list scroll step", items, where, scroll * 1000,
                      kind);
          // The pointer from one cell to the next: two cells drawn again.
          int shown = 0;
          for (int i = 1; i <= list.GetItemCount() && !shown; ++i) {
            RECT r = list.GetItemRect(i);
            if (r.top >= 0 && r.bottom <= 250) shown = i;
          }
          if (!shown) continue;
          RECT a = list.GetItemRect(shown), b = list.GetItemRect(shown + 1);
          const LPARAM on1 = MAKELPARAM((a.left + a.right) / 2, (a.top + a.bottom) / 2);
          const LPARAM on2 = MAKELPARAM((b.left + b.right) / 2, (b.top + b.bottom) / 2);
          SendMessageA(host, WM_MOUSEMOVE, 0, on1);
          t = bench::Now();
          for (int i = 0; i < 10; ++i) SendMessageA(host, WM_MOUSEMOVE, 0, i % 2 ? on1 : on2);
          const double hover = (bench::Now() - t) / 10;
          std::printf("%-28s %7d items at %-4s %9.2f ms (%s)\n", "icon list hover step", items, where, hover * 1000,
                      kind);
          std::fflush(stdout);
        }
        DestroyWindow(host);
        Pump();
      }
    }
  bench::EndSkinnedBenchWindow(top);
  Pump();
}
