// The skin report list at the library's size on a skinned window, with 1,000, 10,000 and
// 100,000 rows: filling it as the library page does, then at the top and at the end of the
// list one full paint, one scroll step and one hover step from row to row. A figure that grows
// with the list or with the rows above the screen shows as a column that grows. Then the
// hover step over rows far wider than the list, kept and drawn straight.
#include <windows.h>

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

template <typename Work>
double Millis(Work work) {
  const double t = bench::Now();
  work();
  return (bench::Now() - t) * 1000;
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

// Puts the vertical bar at its end (or its start) and lays the list out there, as a drag does.
void ScrollTo(skin::SkinListView& list, bool end) {
  auto& bar = list.VScrollBar;
  bar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, end ? bar.Maximum : bar.Minimum);
  list.OnScroll(bar.Position());
}

// The library page's report list: rows 40 high, no header, a name column, an author column
// and a button column, with the two first columns' widths given.
void AttachAsLibrary(skin::SkinListView& list, HWND host, int nameWidth, int authorWidth) {
  list.AttachReportMode(host, 40, 0, 0, 1, 1, 1, 0, 0, 0x000000FF);
  list.InsertColumn(authorWidth, "", std::nullopt, 0);
  list.InsertColumn(60, "", std::nullopt, 1);
  list.SetColumnWidth(1, nameWidth);
}

// Rows as the library page fills them: a picture, a title, a description and a button cell.
void Fill(skin::SkinListView& list, int rows, const qm::ByteBuffer& icon) {
  for (int i = 1; i <= rows; ++i) {
    int row = list.InsertItem(std::nullopt, icon, "工具Tool" + std::to_string(i), "作者：作者" + std::to_string(i), 0,
                              std::nullopt, i);
    list.SetCell(row, 2, qm::Text());
    list.SetCell(row, 3, qm::Text("下   载"));
  }
}

// The pointer from one row to the next: two rows drawn again. Rows in the middle of the
// screen; a negative figure when no row lies there.
double HoverStep(HWND host, skin::SkinListView& list) {
  int shown = 0;
  for (int i = 1; i <= list.GetItemCount() && !shown; ++i) {
    RECT r = list.GetItemRect(i);
    if (r.top >= 0 && r.bottom <= 200) shown = i;
  }
  if (!shown) return -1;
  RECT r2 = list.GetItemRect(shown), r3 = list.GetItemRect(shown + 1);
  const LPARAM on2 = MAKELPARAM(100, (r2.top + r2.bottom) / 2), on3 = MAKELPARAM(100, (r3.top + r3.bottom) / 2);
  SendMessageA(host, WM_MOUSEMOVE, 0, on2);
  return Millis([&] {
           for (int i = 0; i < 10; ++i) SendMessageA(host, WM_MOUSEMOVE, 0, i % 2 ? on2 : on3);
         }) /
         10;
}

void Measure(HWND parent, const char* className, int rows) {
  // A fresh window for each list: the list hooks the window it is attached to for good.
  HWND host = bench::MakeBenchChild(parent, className, RECT{8, 8, 512, 280});
  Pump();
  skin::SkinListView list;
  AttachAsLibrary(list, host, 320, 100);
  list.PaintReport();
  const qm::ByteBuffer icon = Picture();
  const double fill = Millis([&] { Fill(list, rows, icon); });
  std::printf("%-28s %7d rows          %9.2f ms\n", "list view fill", rows, fill);
  list.PaintReport();  // warms up GDI+, the fonts and the pictures
  for (bool end : {false, true}) {
    ScrollTo(list, end);
    const char* where = end ? "end" : "top";
    const double paint = Millis([&] {
      for (int i = 0; i < 10; ++i) list.PaintReport();
    }) / 10;
    std::printf("%-28s %7d rows at %-4s %9.2f ms\n", "list view full paint", rows, where, paint);
    // A line step of the vertical bar away from the end and back: the list lays out and paints again.
    const int away = end ? skin::ScrollLineBack : skin::ScrollLineForward;
    const int back = end ? skin::ScrollLineForward : skin::ScrollLineBack;
    const double scroll = Millis([&] {
      for (int i = 0; i < 10; ++i) list.VScrollBar.ScrollAction(1, i % 2 ? back : away);
    }) / 10;
    std::printf("%-28s %7d rows at %-4s %9.2f ms\n", "list view scroll step", rows, where, scroll);
    const double hover = HoverStep(host, list);
    if (hover < 0) continue;
    std::printf("%-28s %7d rows at %-4s %9.2f ms\n", "list view hover step", rows, where, hover);
    std::fflush(stdout);
  }
  DestroyWindow(host);
  Pump();
}

// Rows 40,000 pixels wide (columns far wider than the list): the hover step with the list's
// drawings kept, and with everything drawn straight through GDI+ for comparison.
void MeasureWideRows(HWND parent, const char* className) {
  const int rows = 1000;
  HWND host = bench::MakeBenchChild(parent, className, RECT{8, 8, 512, 280});
  Pump();
  skin::SkinListView list;
  AttachAsLibrary(list, host, 20940, 19000);
  Fill(list, rows, Picture());
  for (bool keep : {true, false}) {
    list.SetKeepsDrawing(keep);
    list.PaintReport();
    const double hover = HoverStep(host, list);
    std::printf("%-28s %7d rows %-8s %9.2f ms\n", "list view wide hover step", rows, keep ? "kept" : "straight",
                hover);
    std::fflush(stdout);
  }
  DestroyWindow(host);
  Pump();
}

}  // namespace

void ListViewBench() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  bench::SkinnedBenchWindow top =
      bench::MakeSkinnedBenchWindow("QmListBench", WS_CLIPCHILDREN, {20, 20, 580, 340}, 0xFFE0E8F0);
  Pump();
  int n = 0;
  for (int rows : {1000, 10000, 100000}) {
    const std::string name = "QmListBenchHost" + std::to_string(++n);
    Measure(top.window, name.c_str(), rows);
  }
  MeasureWideRows(top.window, "QmListBenchWide");
  bench::EndSkinnedBenchWindow(top);
  Pump();
}
