/*
 * Skins up-down controls by subclassing them and drawing them itself. SkinUpDowns records each
 * child's orientation and installs SkinUpDownProcEntry. SkinUpDownProc keeps hover, pressed, last
 * press position and hot half in the record and repaints through PaintUpDown. PaintUpDown draws a
 * translucent plate and two rounded halves with arrow glyphs over a copy of the skin behind the
 * control, lighting the half under the given point, then copies the result onto the window DC.
 * HitTestUpDown and PaintUpDown split the control at the same midpoint, so the half a mouse move
 * finds is the half drawn lit.
 */
#include "skin/skin_updown.h"

#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "skin/glyphs.h"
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

// Mouse coordinates are signed 16-bit values.
int MouseX(LPARAM p) { return static_cast<short>(LOWORD(p)); }
int MouseY(LPARAM p) { return static_cast<short>(HIWORD(p)); }

struct HalfColours {
  graphics::Argb Border, From, To;
};

// The lit half gets a theme border with a theme-to-white fill when pressed, or white-to-theme when
// only hot; other halves get a faint dark border, with the upper half of a vertical control
// starting whiter.
HalfColours ColoursOf(bool hotHalf, bool pressed, bool verticalFirst) {
  if (hotHalf && pressed)
    return {ColorRefToArgb(ThemeColour, 200), ColorRefToArgb(ThemeColour, 100), ColorRefToArgb(kWhite, 150)};
  if (hotHalf)
    return {ColorRefToArgb(ThemeColour, 200), ColorRefToArgb(kWhite, 100), ColorRefToArgb(ThemeColour, 150)};
  return {ColorRefToArgb(kBlack, 100), ColorRefToArgb(kWhite, verticalFirst ? 60 : 20),
          ColorRefToArgb(ThemeColour, 100)};
}

// A client point inside the half the last repainting mouse move found.
LPARAM PointInHalf(const SkinUpDownRecord& record) {
  // HotHalf 0 gives point (0, 0); HotHalf 1 gives the far edge, which lies past the midpoint: a
  // height of 20 gives y = 20 > 10, so half 1.
  if (!record.HotHalf) return 0;
  SIZE s = WindowSize(record.Window);
  return record.Horizontal ? MAKELPARAM(s.cx, 0) : MAKELPARAM(0, s.cy);
}

}  // namespace

void SkinUpDowns(int skinId, HWND parent) {
  if (!SkinControlsEnabled) return;
  ForEachChildOfClass(parent, UPDOWN_CLASSA, [&](HWND child) {
    SkinWindowRecord* owner = SkinRecord(skinId);
    if (!owner || AlreadySubclassed(child)) return;
    SkinUpDownRecord record;
    record.Window = child;
    record.Horizontal = StyleHas(child, UDS_HORZ) ? 1 : 0;
    InstallControl(*owner, &SkinWindowRecord::UpDowns, skinId, std::move(record), &SkinUpDownProcEntry);
  });
}

int HitTestUpDown(int skinId, int index, LPARAM position) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinUpDownRecord* record = owner ? owner->UpDowns.Find(index) : nullptr;
  if (!record || !record->Window) return 0;
  SIZE s = WindowSize(record->Window);
  // Only a point strictly past the middle is half 1: width 30 gives 0 at x = 15 and 1 at x = 16. A
  // missing record gives 0.
  if (record->Horizontal) return MouseX(position) > s.cx / 2 ? 1 : 0;
  return MouseY(position) > s.cy / 2 ? 1 : 0;
}

void PaintUpDown(int skinId, int index, const UpDownPaintOptions& options) {
  SkinWindowRecord* owner = SkinRecord(skinId);
  SkinUpDownRecord* record = owner ? owner->UpDowns.Find(index) : nullptr;
  if (!record || !record->Window) return;
  HWND control = record->Window;
  // Each option left empty falls back to the record's own state.
  bool hot = options.Hot.value_or(record->Hover != 0);
  bool pressed = options.Pressed.value_or(record->Pressed != 0);
  LPARAM position = options.Position.value_or(record->LastMousePos);
  bool horizontal = record->Horizontal != 0;
  SIZE s = WindowSize(control);
  int w = s.cx, h = s.cy;
  ScopedMemoryDc memory(SnapshotBackground(control, RECT{0, 0, w, h}));
  if (!memory) return;
  {
    graphics::Graphics g;
    g.FromHDC(memory.Get());
    g.SetSmoothingMode(4);
    g.SetCompositingQuality(2);
    // k and m are one half's width and height. Example: a vertical control 16 by 20 gives k = 16,
    // m = 10; the halves start at y = 0 and y = 10, each drawn 15 by 9.
    int k = horizontal ? w / 2 : w;
    int m = horizontal ? h : h / 2;
    int hotHalf = -1;
    // Stays -1 when not hot, so no half matches it.
    if (hot) hotHalf = horizontal ? (MouseX(position) > k ? 1 : 0) : (MouseY(position) > m ? 1 : 0);

    graphics::GraphicsPath path;
    path.Create();
    AddRoundRectPath(path, 0, 0, F(w - 1), F(h - 1), 3);
    graphics::SolidBrush plate;
    plate.Create(ColorRefToArgb(kWhite, 160));
    g.FillPath(plate, path);

    for (int half = 0; half < 2; ++half) {
      path.Reset();
      float x = half && horizontal ? F(k) : 0, y = half && !horizontal ? F(m) : 0;
      AddRoundRectPath(path, x, y, F(k - 1), F(m - 1), 3);
      graphics::PointF from, to;
      if (horizontal) {
        from = half ? graphics::PointF{F(k - 1), 0} : graphics::PointF{0, 0};
        to = half ? graphics::PointF{F(w), 0} : graphics::PointF{F(k - 1), 0};
      } else {
        from = half ? graphics::PointF{0, F(m)} : graphics::PointF{0, 0};
        to = half ? graphics::PointF{0, F(h)} : graphics::PointF{0, F(m - 1)};
      }
      HalfColours colours = ColoursOf(half == hotHalf, pressed, !horizontal && half == 0);
      graphics::LinearGradientBrush shade;
      shade.Create(from, to, colours.From, colours.To);
      g.FillPath(shade, path);
      const qm::ByteBuffer& glyph = horizontal ? (half ? RightArrowGlyph() : LeftArrowGlyph())
                                               : (half ? DownArrowGlyph() : UpArrowGlyph());
      graphics::Image arrow;
      // A glyph that fails to load leaves the half without an arrow but still bordered.
      if (arrow.FromMemory(glyph)) {
        float ax = (F(k) - F(arrow.GetWidth())) / 2, ay = (F(m) - F(arrow.GetHeight())) / 2;
        g.DrawImage(arrow, x + ax, y + ay);
      }
      // The border is drawn last, over the fill and the arrow.
      graphics::Pen border;
      border.Create(colours.Border, 1, 0);
      g.DrawPath(border, path);
    }
  }
  HDC dc = GetWindowDC(control);
  BitBlt(dc, 0, 0, w, h, memory.Get(), 0, 0, SRCCOPY);
  ReleaseDC(control, dc);
}

LRESULT SkinUpDownProc(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  auto ref = FindControlRecord(window, &SkinWindowRecord::UpDowns);
  if (!ref) return PassToPreviousProc(window, message, wp, lp);
  SkinUpDownRecord& record = *ref.Record;
  SkinWindowRecord& owner = *ref.Owner;
  switch (message) {
    case WM_MOUSEMOVE: {
      TrackMouseLeave(window);
      owner.HotIndex = ref.Index;
      int half = HitTestUpDown(ref.SkinId, ref.Index, lp);
      // Repaints when the pointer enters this control or crosses into the other half; the move's
      // own position picks the lit half.
      if (!(owner.PaintedHotIndex == owner.HotIndex && owner.HotKind == HotUpDown && half == record.HotHalf)) {
        PaintUpDown(ref.SkinId, ref.Index, UpDownPaintOptions{true, std::nullopt, lp});
        record.Hover = 1;
        owner.PaintedHotIndex = owner.HotIndex;
        owner.HotKind = HotUpDown;
        record.HotHalf = half;
      }
      break;
    }
    case WM_MOUSELEAVE:
      DropHotMark(owner, HotUpDown, ref.Index);
      record.Hover = 0;
      PaintUpDown(ref.SkinId, ref.Index, UpDownPaintOptions{false, std::nullopt, std::nullopt});
      break;
    case WM_LBUTTONDOWN:
      // Press and release only update the record; they are drawn at the next paint.
      record.Pressed = 1;
      record.LastMousePos = lp;
      break;
    case WM_LBUTTONUP:
      record.Pressed = 0;
      record.LastMousePos = lp;
      break;
    case WM_MOVE:
      PaintUpDown(ref.SkinId, ref.Index);
      break;
    case WM_PAINT:
      // The control invalidates itself as the pointer moves over it; the half to light is then
      // the one under the pointer, not the one of the last press.
      if (record.Hover && !record.Pressed)
        PaintUpDown(ref.SkinId, ref.Index, UpDownPaintOptions{std::nullopt, std::nullopt, PointInHalf(record)});
      else
        PaintUpDown(ref.SkinId, ref.Index);
      // DefWindowProcA, not the previous procedure, gets the paint, so the control's own drawing
      // does not run.
      return DefWindowProcA(window, message, wp, lp);
    case WM_ERASEBKGND:
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_NCPAINT:
      // Nothing is drawn here; PaintUpDown covers the frame through the window DC.
      return 1;
  }
  return PassToPreviousProc(window, message, wp, lp);
}

LRESULT CALLBACK SkinUpDownProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp) {
  return SkinUpDownProc(window, message, wp, lp);
}

}  // namespace skin
