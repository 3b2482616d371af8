/*
 * Skins trackbars by subclassing them and drawing them itself. SkinTrackbars stores each child's
 * orientation, tick side and selection style in a record on the owning skin and installs
 * SkinTrackbarProcEntry. SkinTrackbarProc redraws through PaintTrackbar on moves, paints,
 * non-client paints and hover changes. PaintTrackbar draws over a copy of the skin behind the
 * control, using the positions and rectangles the control reports, then copies the result onto the
 * window DC. The owner's HotIndex, PaintedHotIndex and HotKind are the same fields the up-down
 * controls use for their hover tracking.
 */
#include "skin/skin_trackbar.h"

#include <commctrl.h>

#include <utility>

#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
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

float F(long v) { return static_cast<float>(v); }

// Codes: 3 without ticks, 0 for TBS_TOP, 2 for TBS_BOTH, 1 otherwise; TBS_NOTICKS is tested first,
// so it wins over any side flag.
int TickSideOf(HWND trackbar) {
  if (StyleHas(trackbar, TBS_NOTICKS)) return 3;
  if (StyleHas(trackbar, TBS_TOP)) return 0;
  if (StyleHas(trackbar, TBS_BOTH)) return 2;
  return 1;
}

// The channel as a horizontal trackbar reports it: left and right along the channel, top and
// bottom across it. Some systems answer a vertical trackbar in its own orientation; that
// answer is turned back.
RECT ChannelAlongAcross(HWND trackbar, bool vertical) {
  RECT c{};
  SendMessageA(trackbar, TBM_GETCHANNELRECT, 0, reinterpret_cast<LPARAM>(&c));
  // Example: {10, 4, 14, 100} is taller than wide and becomes {4, 10, 100, 14}: along 4 to 100,
  // across 10 to 14.
  if (vertical && (c.bottom - c.top) > (c.right - c.left)) c = RECT{c.top, c.left, c.bottom, c.right};
  return c;
}

void StrokeRect(graphics::Graphics& g, float x, float y, float w, float h, graphics::Argb colour) {
  graphics::GraphicsPath path;
  path.Create();
  path.AddRectangle(x, y, w, h);
  graphics::Pen pen;
  pen.Create(colour, 1, 0);
  g.DrawPath(pen, path);
}

}  // namespace

void SkinTrackbars(int skinId, HWND parent) {
  if (!SkinControlsEnabled) return;
  ForEachChildOfClass(parent, TRACKBAR_CLASSA, [&](HWND child) {
    SkinWindowRecord* owner = SkinRecord(skinId);
    // A child that some skin already subclasses is skipped.
    if (!owner || AlreadySubclassed(child)) return;
    SkinTrackbarRecord record;
    record.Window = child;
    record.Vertical = StyleHas(child, TBS_VERT) ? 1 : 0;
    record.TickSide = TickSideOf(child);
    record.SelectionRange = StyleHas(child, TBS_ENABLESELRANGE) ? 1 : 0;
    InstallControl(*owner, &SkinWindowRecord::Trackbars, skinId, std::move(record), &SkinTrackbarProcEntry);
  });
}

void PaintTrackbar(int skinId, int index) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinTrackbarRecord* record = owner ? owner->Trackbars.Find(index) : nullptr;
  if (!record || !record->Window) return;
  HWND bar = record->Window;
  bool vertical = record->Vertical != 0, selection = record->SelectionRange != 0;
  SIZE s = WindowSize(bar);
  float W = F(s.cx), H = F(s.cy);
  // The surface starts as a copy of the background under the whole window, so translucent parts
  // show the skin; without that copy nothing is painted.
  ScopedMemoryDc memory(SnapshotBackground(bar, RECT{0, 0, s.cx, s.cy}));
  if (!memory) return;
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    float pos = F(static_cast<long>(SendMessageA(bar, TBM_GETPOS, 0, 0)));
    float min = F(static_cast<long>(SendMessageA(bar, TBM_GETRANGEMIN, 0, 0)));
    float max = F(static_cast<long>(SendMessageA(bar, TBM_GETRANGEMAX, 0, 0)));
    // Exact comparison; at the maximum the dot moves 8 pixels and the position line grows 10
    // pixels further along.
    bool atEnd = pos == max;
    RECT c = ChannelAlongAcross(bar, vertical);
    RECT t{};
    SendMessageA(bar, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&t));
    float cl = F(c.left), ct = F(c.top), cr = F(c.right), cb = F(c.bottom);

    if (TrackbarPlate) {
      graphics::GraphicsPath path;
      path.Create();
      AddRoundRectPath(path, 0, 0, W - 1, H - 1, 5);
      graphics::Pen edge;
      edge.Create(ColorRefToArgb(kBlack, 30), 1, 0);
      g.DrawPath(edge, path);
      path.Reset();
      AddRoundRectPath(path, 1, 1, W - 2, H - 2, 3);
      graphics::LinearGradientBrush glass;
      glass.Create(graphics::PointF{0, 0}, vertical ? graphics::PointF{W - 1, 0} : graphics::PointF{0, H - 1},
                   ColorRefToArgb(kWhite, 160), ColorRefToArgb(kBlack, 30));
      g.FillPath(glass, path);
    }

    // Channel: along from cl to cr, across from ct (4 pixels centred with a selection range).
    float across = selection ? ct + ((cb - ct) - 4) / 2 : ct;
    // Example: across 10 to 20 with a selection range gives across = 10 + (10 - 4) / 2 = 13 and
    // thickness 4; without one, across 10 and thickness 10.
    float thickness = selection ? 4 : cb - ct;
    float x = vertical ? across : cl, y = vertical ? cl : across;
    float w = vertical ? thickness : cr - cl, h = vertical ? cr - cl : thickness;
    {
      graphics::GraphicsPath path;
      path.Create();
      AddRoundRectPath(path, x, y, w, h, 1);
      graphics::LinearGradientBrush shade;
      shade.Create(graphics::PointF{x, y}, vertical ? graphics::PointF{x + w, y} : graphics::PointF{x, y + h},
                   ColorRefToArgb(kBlack, 50), ColorRefToArgb(kBlack, 30));
      g.FillPath(shade, path);
    }
    float S = vertical ? x : y;

    // Thumb: a dot, or a ball while hovered (moved off the ticks' side).
    {
      bool hover = record->Hover != 0;
      float d = hover ? 11 : 4;
      // The 11-pixel ball starts 4 before S, plus 2 for ticks on top or 1 for ticks on both sides;
      // the 4-pixel dot starts half a pixel before S.
      float cross = hover ? S - 4 + (record->TickSide == 0 ? 2 : record->TickSide == 2 ? 1 : 0) : S - 0.5f;
      float along = vertical ? F(t.top) : F(t.left);
      if (!hover && atEnd) along += 8;
      float left = vertical ? cross : along, top = vertical ? along : cross;
      graphics::GraphicsPath path;
      path.Create();
      path.AddEllipse(left, top, d, d);
      graphics::SolidBrush white;
      white.Create(ColorRefToArgb(kWhite));
      g.FillPath(white, path);
      graphics::LinearGradientBrush shade;
      shade.Create(graphics::PointF{F(t.left), top}, graphics::PointF{F(t.left), top + (cr - cl)},
                   ColorRefToArgb(kWhite, 0), ColorRefToArgb(kBlack, 90));
      g.FillPath(shade, path);
      graphics::Pen edge;
      edge.Create(ColorRefToArgb(kBlack, 50), 1, 0);
      g.DrawPath(edge, path);
    }

    // One pixel inside the channel's near edge: 14 with a selection range or 11 without, in the
    // example above.
    float lineAcross = selection ? ct + ((cb - ct) - 4) / 2 + 1 : ct + 1;
    // Selection: scaled over the range from its minimum; an empty range has no scale.
    if (selection && max != min) {
      float first = F(static_cast<long>(SendMessageA(bar, TBM_GETSELSTART, 0, 0)));
      float last = F(static_cast<long>(SendMessageA(bar, TBM_GETSELEND, 0, 0)));
      // Pixels per range unit. Example: channel 10 to 110, range 0 to 50 gives k = 2; a selection
      // 5 to 20 starts at 10 - 1 + 10 = 19 and is 30 long.
      float k = (cr - cl) / (max - min);
      float start = cl - 1 + (first - min) * k, length = (last - first) * k;
      if (vertical)
        StrokeRect(g, lineAcross, start, 1, length, ColorRefToArgb(kWhite, 160));
      else
        StrokeRect(g, start, lineAcross, length, 1, ColorRefToArgb(kWhite, 160));
    }

    // Runs from the channel's start to one pixel before the thumb: cl = 10 with the thumb at 60
    // gives 49.
    float length = (vertical ? F(t.top) : F(t.left)) - cl - 1 + (atEnd ? 10 : 0);
    if (vertical)
      StrokeRect(g, lineAcross, cl, 1, length, ColorRefToArgb(ThemeColour, 200));
    else
      StrokeRect(g, cl, lineAcross, length, 1, ColorRefToArgb(ThemeColour, 200));
  }
  // The window DC includes the non-client area, so the copy covers the whole window.
  HDC dc = GetWindowDC(bar);
  BitBlt(dc, 0, 0, s.cx, s.cy, memory.Get(), 0, 0, SRCCOPY);
  ReleaseDC(bar, dc);
}

LRESULT SkinTrackbarProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto ref = FindControlRecord(window, &SkinWindowRecord::Trackbars);
  if (!ref) return PassToPreviousProc(window, message, wp, lp);
  switch (message) {
    case WM_MOVE:
      PaintTrackbar(ref.SkinId, ref.Index);
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      // BeginPaint and EndPaint validate the update region while the drawing goes to the window
      // DC. DefWindowProcA, not the previous procedure, gets the message, so the control's own
      // painting does not run.
      BeginPaint(window, &ps);
      PaintTrackbar(ref.SkinId, ref.Index);
      EndPaint(window, &ps);
      return DefWindowProcA(window, WM_PAINT, wp, lp);
    }
    case WM_ERASEBKGND:
      // Nonzero reports the background as erased, so nothing is filled under the skin.
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_NCPAINT:
      // Returning 1 keeps the previous procedure from drawing the frame.
      PaintTrackbar(ref.SkinId, ref.Index);
      return 1;
    case WM_MOUSEMOVE: {
      TrackMouseLeave(window);
      SkinWindowRecord& owner = *ref.Owner;
      owner.HotIndex = ref.Index;
      // Only a move that finds this trackbar not yet painted as the hot one repaints it.
      if (!(owner.PaintedHotIndex == owner.HotIndex && owner.HotKind == HotTrackbar)) {
        ref.Record->Hover = 1;
        PaintTrackbar(ref.SkinId, ref.Index);
      }
      owner.PaintedHotIndex = owner.HotIndex;
      owner.HotKind = HotTrackbar;
      break;
    }
    case WM_MOUSELEAVE:
      DropHotMark(*ref.Owner, HotTrackbar, ref.Index);
      ref.Record->Hover = 0;
      PaintTrackbar(ref.SkinId, ref.Index);
      break;
  }
  return PassToPreviousProc(window, message, wp, lp);
}

LRESULT CALLBACK SkinTrackbarProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinTrackbarProc(window, message, wp, lp);
}

}  // namespace skin
