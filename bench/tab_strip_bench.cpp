// The tab strip: a hover change (two single-tab redraws) against a full rebuild of the strip.
#include <windows.h>

#include <cstdio>

#include "skin/skin_state.h"
#include "skin/widgets/skin_tab_strip.h"

namespace {

// Seconds since an earlier QueryPerformanceCounter reading: the tick difference divided by the
// counter frequency.
double Elapsed(LARGE_INTEGER from) {
  LARGE_INTEGER f, now;
  QueryPerformanceFrequency(&f);
  QueryPerformanceCounter(&now);
  return double(now.QuadPart - from.QuadPart) / double(f.QuadPart);
}

}  // namespace

void TabStripBench() {
  if (!skin::GdiPlusToken) skin::SkinStartup();
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "QmTabStripBench";
  RegisterClassA(&wc);
  // Both windows use a class whose procedure is DefWindowProcA; the strip attaches to the child
  // box.
  HWND top = CreateWindowExA(0, wc.lpszClassName, "bench", WS_POPUP | WS_VISIBLE, 0, 0, 520, 80, nullptr, nullptr,
                             wc.hInstance, nullptr);
  HWND box = CreateWindowExA(0, wc.lpszClassName, "", WS_CHILD | WS_VISIBLE, 10, 10, 500, 40, top, nullptr,
                             wc.hInstance, nullptr);
  skin::SkinTabStrip strip;
  strip.Attach(box, 120, 1, 3, 1);
  for (const char* text : {"封包测试器", "编码转换器", "正则调试器", "脚本调试器"}) strip.AddItem(text);
  UpdateWindow(box);

  const int moves = 400;
  LARGE_INTEGER start;
  QueryPerformanceCounter(&start);
  // Moves alternate between the centres of tabs 2 and 3 at y 20, so each move changes which tab is
  // hovered.
  for (int i = 0; i < moves; ++i) {
    RECT r = strip.GetItemRect(i % 2 == 0 ? 2 : 3);
    SendMessageA(box, WM_MOUSEMOVE, 0, MAKELPARAM((r.left + r.right) / 2, 20));
  }
  double hover = Elapsed(start) / moves;

  const int paints = 100;
  QueryPerformanceCounter(&start);
  for (int i = 0; i < paints; ++i) {
    // Invalidate followed by UpdateWindow forces one full WM_PAINT on every pass.
    strip.Invalidate();
    UpdateWindow(box);
  }
  double full = Elapsed(start) / paints;
  std::printf("%-32s %8.2f ms per hover change %8.2f ms per full paint\n", "tab strip (4 tabs)", hover * 1000,
              full * 1000);
  // Destroying the top window also destroys its child box.
  DestroyWindow(top);
}
