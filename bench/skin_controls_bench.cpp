// One paint of each skinned control family (edit ring, combo face, up-down, trackbar, progress
// bar) on a skinned popup with a rendered background, repeated; time per paint.
#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <cstdio>

#include "bench/bench_support.h"
#include "graphics/bitmap.h"
#include "skin/skin_combos.h"
#include "skin/skin_edits.h"
#include "skin/skin_progress.h"
#include "skin/skin_state.h"
#include "skin/skin_trackbar.h"
#include "skin/skin_updown.h"
#include "skin/skin_window_table.h"

namespace {

using bench::Now;

// Makes 300 paints three times and keeps the fastest run. GdiFlush makes sure batched GDI work is
// counted inside the timing.
template <class Paint>
void Measure(const char* name, Paint paint) {
  const int count = 300;
  double best = 1e9;
  for (int run = 0; run < 3; ++run) {
    const double start = Now();
    for (int i = 0; i < count; ++i) paint();
    GdiFlush();
    best = std::min(best, Now() - start);
  }
  std::printf("%-32s %8d paints %9.3f s %9.3f ms/paint\n", name, count, best, best * 1000 / count);
  std::fflush(stdout);
}

// A visible child with empty text in the current module's instance; the extended style defaults to
// none.
HWND Child(HWND parent, const char* cls, int x, int y, int w, int h, DWORD style, DWORD ex = 0) {
  return CreateWindowExA(ex, cls, "", WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, nullptr,
                         GetModuleHandleA(nullptr), nullptr);
}

}  // namespace

void SkinControlsBench() {
  // The rendered background every control copies from.
  const bench::SkinnedBenchWindow skinned =
      bench::MakeSkinnedBenchWindow("QmBenchSkinned", WS_CLIPCHILDREN, RECT{20, 20, 420, 320}, 0x404040);
  HWND window = skinned.window;
  const int id = skinned.skinId;

  HWND edit = Child(window, "Edit", 10, 10, 160, 26, 0, WS_EX_CLIENTEDGE);
  HWND combo = Child(window, "ComboBox", 10, 50, 160, 200, CBS_DROPDOWNLIST);
  // The combo gets one item, and it is selected, so its face has text to draw.
  SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("测试文本 text"));
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  Child(window, UPDOWN_CLASSA, 180, 10, 16, 22, 0);
  HWND trackbar = Child(window, TRACKBAR_CLASSA, 10, 90, 200, 30, TBS_ENABLESELRANGE);
  // The selection range 20 to 60 is shown only because the control has TBS_ENABLESELRANGE.
  SendMessageA(trackbar, TBM_SETSEL, FALSE, MAKELPARAM(20, 60));
  HWND progress = Child(window, PROGRESS_CLASSA, 10, 130, 200, 20, 0);
  SendMessageA(progress, PBM_SETPOS, 60, 0);
  // Controls are created and filled before being skinned; the paint calls below then find each one
  // by the skin id and 1, and the window has only one control of each kind.
  skin::SkinEditsAndCombos(id, window);
  skin::SkinUpDowns(id, window);
  skin::SkinTrackbars(id, window);
  skin::SkinProgressBars(id, window);

  Measure("edit ring", [&] { skin::PaintEditFrame(edit, true); });
  Measure("combo face (drop-list)", [&] { skin::PaintCombo(id, 1, true); });
  Measure("up-down", [&] { skin::PaintUpDown(id, 1, {true, false, 0}); });
  Measure("trackbar with selection", [&] { skin::PaintTrackbar(id, 1); });
  Measure("progress bar", [&] { skin::PaintProgress(id, 1); });

  // Runs after every measure, because all the paints rely on the skinned window.
  bench::EndSkinnedBenchWindow(skinned);
}
