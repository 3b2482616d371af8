/*
 * Skins progress bars. SkinProgressBars records each child that no skin holds yet, noting
 * PBS_VERTICAL, and subclasses it. SkinProgressProc redraws the whole bar through PaintProgress on
 * WM_PAINT, WM_NCPAINT and WM_MOVE. PaintProgress draws over a snapshot of the skin background: a
 * rounded outline, a white-to-dark gradient track and a rounded theme-colour fill sized from
 * PBM_GETPOS and PBM_GETRANGE. It then copies the image to the bar's window DC.
 */
#include "skin/skin_progress.h"

#include <commctrl.h>

#include <utility>

#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_control_install.h"
#include "skin/skin_drawing.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0;

float F(int v) { return static_cast<float>(v); }

// Length of the fill along `extent`, truncated to whole pixels; 0 for an empty range.
int FillLength(int extent, int position, const PBRANGE& range) {
  // Equal bounds would divide by zero. The division runs in double, so a short extent over a wide
  // range still scales: extent 200, range 0..50, position 20 gives 200/50*20 = 80. A position
  // below iLow gives a negative length, which PaintProgress draws as no fill.
  if (range.iHigh == range.iLow) return 0;
  return static_cast<int>(static_cast<double>(extent) / (range.iHigh - range.iLow) * (position - range.iLow));
}

}  // namespace

void SkinProgressBars(int skinId, HWND parent) {
  if (!SkinControlsEnabled) return;
  ForEachChildOfClass(parent, PROGRESS_CLASSA, [&](HWND child) {
    SkinWindowRecord* owner = SkinRecord(skinId);
    // The owner is fetched again for each child, and children already subclassed by any skin are
    // skipped.
    if (!owner || AlreadySubclassed(child)) return;
    SkinProgressRecord record;
    record.Window = child;
    record.Vertical = StyleHas(child, PBS_VERTICAL) ? 1 : 0;
    InstallControl(*owner, &SkinWindowRecord::ProgressBars, skinId, std::move(record), &SkinProgressProcEntry);
  });
}

void PaintProgress(int skinId, int index) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinProgressRecord* record = owner ? owner->ProgressBars.Find(index) : nullptr;
  if (!record || !record->Window) return;
  HWND bar = record->Window;
  bool vertical = record->Vertical != 0;
  SIZE s = WindowSize(bar);
  int W = s.cx, H = s.cy;
  // Uses the whole window size rather than the client, which is why the result goes out through
  // GetWindowDC.
  ScopedMemoryDc memory(SnapshotBackground(bar, RECT{0, 0, W, H}));
  if (!memory) return;
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    graphics::GraphicsPath path;
    path.Create();
    AddRoundRectPath(path, 0, 0, F(W - 1), F(H - 1), 5);
    graphics::Pen outline;
    outline.Create(ColorRefToArgb(kBlack, 50), 1, 0);
    g.DrawPath(outline, path);
    path.Reset();
    AddRoundRectPath(path, 1, 1, F(W - 2), F(H - 2), 1);
    graphics::LinearGradientBrush track;
    // The track's gradient runs across the bar's thickness: top to bottom on a horizontal bar,
    // left to right on a vertical one.
    track.Create(graphics::PointF{0, 0}, vertical ? graphics::PointF{F(W - 1), 0} : graphics::PointF{0, F(H - 1)},
                 ColorRefToArgb(kWhite, 160), ColorRefToArgb(kBlack, 30));
    g.FillPath(track, path);

    int position = static_cast<int>(SendMessageA(bar, PBM_GETPOS, 0, 0));
    PBRANGE range{};
    SendMessageA(bar, PBM_GETRANGE, 0, reinterpret_cast<LPARAM>(&range));
    int x = 0, y = 0, w = W, h = H;
    graphics::PointF to;
    if (vertical) {
      h = FillLength(H, position, range);
      // A vertical fill grows up from the bottom: with H 100 and a fill of 30, y is 70 and h is
      // 30.
      y = H - h;
      to = graphics::PointF{F(x + w - 1), F(y)};
    } else {
      w = FillLength(W, position, range);
      to = graphics::PointF{F(x), F(y + h - 1)};
    }
    if ((vertical ? h : w) > 0) {
      path.Reset();
      // The fill sits one pixel inside the filled part and is 3 pixels narrower and shorter than
      // it.
      AddRoundRectPath(path, F(x + 1), F(y + 1), F(w - 3), F(h - 3), 3);
      graphics::LinearGradientBrush fill;
      fill.Create(graphics::PointF{F(x), F(y)}, to, ColorRefToArgb(kWhite, 90), ColorRefToArgb(ThemeColour, 255));
      g.FillPath(fill, path);
      graphics::Pen edge;
      edge.Create(ColorRefToArgb(ThemeColour, 150), 1, 0);
      g.DrawPath(edge, path);
    }
  }
  HDC dc = GetWindowDC(bar);
  BitBlt(dc, 0, 0, W, H, memory.Get(), 0, 0, SRCCOPY);
  ReleaseDC(bar, dc);
}

LRESULT SkinProgressProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto ref = FindControlRecord(window, &SkinWindowRecord::ProgressBars);
  if (!ref) return PassToPreviousProc(window, message, wp, lp);
  switch (message) {
    case WM_MOVE:
      // A move changes the background under the bar, so the snapshot is taken and drawn again.
      PaintProgress(ref.SkinId, ref.Index);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(window, &ps);
      PaintProgress(ref.SkinId, ref.Index);
      EndPaint(window, &ps);
      return DefWindowProcA(window, WM_PAINT, wp, lp);
    }
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_NCPAINT:
      PaintProgress(ref.SkinId, ref.Index);
      // Returning 1 after painting keeps the default frame from being drawn over the skin.
      return 1;
  }
  return PassToPreviousProc(window, message, wp, lp);
}

LRESULT CALLBACK SkinProgressProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinProgressProc(window, message, wp, lp);
}

}  // namespace skin
