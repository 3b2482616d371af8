// The skin report list at the library's size with 10,000 rows: filling it as the library page
// does, one full paint, one scroll step and one hover step from row to row.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "graphics/graphics.h"
#include "skin/skin_state.h"
#include "skin/widgets/skin_list_view.h"

namespace {

double Millis(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return 1000.0 * double(b.QuadPart - a.QuadPart) / double(f.QuadPart);
}

template <typename Work>
double Time(Work work) {
  LARGE_INTEGER a, b;
  QueryPerformanceCounter(&a);
  work();
  QueryPerformanceCounter(&b);
  return Millis(a, b);
}

void Pump() {
  MSG msg;
  while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
}

// A 32 x 32 picture of one colour, as a bitmap file: the rows' picture.
std::vector<std::uint8_t> Picture() {
  const int side = 32;
  std::vector<std::uint8_t> bytes(54 + side * side * 4);
  auto put32 = [&](size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, static_cast<std::uint32_t>(bytes.size()));
  put32(10, 54);
  put32(14, 40);
  put32(18, side);
  put32(22, side);
  bytes[26] = 1;
  bytes[28] = 32;
  put32(38, 3780);
  put32(42, 3780);
  for (size_t i = 54; i < bytes.size(); i += 4) {
    bytes[i] = 0x30;
    bytes[i + 1] = 0xA0;
    bytes[i + 2] = 0x30;
    bytes[i + 3] = 0xFF;
  }
  return bytes;
}

}  // namespace

void ListViewBench() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QmListBenchHost";
  RegisterClassA(&wc);
  HWND top = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, 560, 320,
                             nullptr, nullptr, wc.hInstance, nullptr);
  HWND host = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 8, 8, 504, 272, top, nullptr,
                              wc.hInstance, nullptr);
  Pump();
  {
    skin::SkinListView list;
    list.AttachReportMode(host, 40, 0, 0, 1, 1, 1, 0, 0, 0x000000FF);
    list.InsertColumn(100, "", std::nullopt, 0);
    list.InsertColumn(60, "", std::nullopt, 1);
    list.SetColumnWidth(1, 320);
    const qm::ByteBuffer icon = Picture();
    const int rows = 10000;
    double fill = Time([&] {
      list.ClearItems();
      for (int i = 1; i <= rows; ++i) {
        int row = list.InsertItem(std::nullopt, icon, "工具Tool" + std::to_string(i), "作者：作者" + std::to_string(i),
                                  0, std::nullopt, i);
        list.SetCell(row, 2, qm::Text());
        list.SetCell(row, 3, qm::Text("下   载"));
      }
    });
    std::printf("%-32s %8d rows %9.1f ms\n", "list view fill", rows, fill);
    // The first of each is reported apart: it also pays for warming up GDI+ and the fonts.
    double first = Time([&] { list.PaintReport(); });
    double paint = Time([&] { for (int i = 0; i < 10; ++i) list.PaintReport(); }) / 10;
    std::printf("%-32s %8d rows %9.1f ms (first %.1f ms)\n", "list view full paint", rows, paint, first);
    // A line step of the vertical bar: the list lays out and paints again.
    first = Time([&] { list.VScrollBar.ScrollAction(1, skin::ScrollLineForward); });
    double scroll = Time([&] { for (int i = 0; i < 10; ++i) list.VScrollBar.ScrollAction(1, skin::ScrollLineForward); }) / 10;
    std::printf("%-32s %8d rows %9.1f ms (first %.1f ms)\n", "list view scroll step", rows, scroll, first);
    // The pointer from one row to the next: two rows drawn again.
    RECT r2 = list.GetItemRect(2), r3 = list.GetItemRect(3);
    const LPARAM on2 = MAKELPARAM(100, (r2.top + r2.bottom) / 2), on3 = MAKELPARAM(100, (r3.top + r3.bottom) / 2);
    SendMessageA(host, WM_MOUSEMOVE, 0, on2);
    double hover = Time([&] {
      for (int i = 0; i < 10; ++i) SendMessageA(host, WM_MOUSEMOVE, 0, i % 2 ? on2 : on3);
    }) / 10;
    std::printf("%-32s %8d rows %9.1f ms\n", "list view hover step", rows, hover);
    DestroyWindow(top);
    Pump();
  }
}

