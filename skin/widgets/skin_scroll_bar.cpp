/*
 * Implements the owner-drawn scroll bar that the header declares. Attach hooks a window through a
 * method thunk, Layout derives the bar, arrow and thumb rectangles from the window size, and
 * PlaceThumb maps the position onto the thumb. WindowProc turns mouse, timer and wheel messages
 * into ScrollAction steps. Each step calls Step, then the change callback, then Paint. Paint
 * prepares a memory DC (the host's when embedded, a fresh snapshot of its own when standalone),
 * draws into it with PaintInto through kept foregrounds, and copies the bar rectangle out. Layout
 * must run before PlaceThumb, because Travel and the thumb's place read the rectangles it sets.
 */
#include "skin/widgets/skin_scroll_bar.h"

#include <algorithm>
#include <cmath>

#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "skin/frame/skin_callback.h"
#include "skin/glyphs.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_drawing.h"
#include "skin/skin_state.h"

namespace skin {
namespace {

// Slack for float comparisons: hit tests, the wheel's minimum step and the page direction of a
// track press.
constexpr double kTolerance = 1e-7;
// Length of each arrow along the bar; Travel and the drag limits subtract two of them as 30.
constexpr int kArrowLength = 15;
// Thumb length given on Attach, except that an embedded horizontal bar starts with 0.
constexpr int kStartThumbLength = 30;
constexpr qm::Colour kWhite = 0x00FFFFFF;
constexpr qm::Colour kBlack = 0x00000000;

// Linear search of the registry; a null DC never matches, so an embedded bar without a DC never
// paints.
bool IsRegisteredDc(HDC dc) {
  if (!dc) return false;
  for (const auto& entry : MemoryDcRegistry)
    if (entry.Dc == dc) return true;
  return false;
}

// Inclusive on all four edges, widened by kTolerance, so a point on a shared border belongs to
// whichever rectangle HitTest asks about first.
bool Inside(const graphics::RectF& r, double x, double y) {
  return x >= r.X - kTolerance && x <= r.X + r.Width + kTolerance && y >= r.Y - kTolerance &&
         y <= r.Y + r.Height + kTolerance;
}

// Each edge is cast on its own, truncating toward zero: X 2.7 and Width 14.6 give left 2 and right
// 17 (from 17.3).
RECT Truncated(const graphics::RectF& r) {
  return RECT{static_cast<LONG>(r.X), static_cast<LONG>(r.Y), static_cast<LONG>(r.X + r.Width),
              static_cast<LONG>(r.Y + r.Height)};
}

// What the bar keeps: its drawings are few and small.
constexpr size_t kKeptBytes = size_t{2} << 20;

// The whole pixels around a rectangle, with a pixel to spare for its outline.
RECT Around(const graphics::RectF& r) {
  // For X 2.5, Y 0, Width 14, Height 15 this gives left 1, top -1, right ceil(16.5)+2 = 19 and
  // bottom 17.
  return {static_cast<LONG>(std::floor(r.X)) - 1, static_cast<LONG>(std::floor(r.Y)) - 1,
          static_cast<LONG>(std::ceil(static_cast<double>(r.X) + r.Width)) + 2,
          static_cast<LONG>(std::ceil(static_cast<double>(r.Y) + r.Height)) + 2};
}

// Draws a one-pixel outline of a rounded rectangle in `colour` at the given alpha.
void OutlineRound(graphics::Graphics& g, float x, float y, float w, float h, int corner, qm::Colour colour,
                  int alpha) {
  graphics::GraphicsPath path;
  path.Create();
  AddRoundRectPath(path, x, y, w, h, corner);
  graphics::Pen pen;
  pen.Create(ColorRefToArgb(colour, alpha), 1.0f);
  g.DrawPath(pen, path);
}

// Fills `path` with a linear gradient from `start` at `from` to `end` at `to`.
void FillGradient(graphics::Graphics& g, const graphics::GraphicsPath& path, graphics::PointF from,
                  graphics::PointF to, graphics::Argb start, graphics::Argb end) {
  graphics::LinearGradientBrush brush;
  brush.Create(from, to, start, end);
  g.FillPath(brush, path);
}

}  // namespace

// The thunk binds this object to WindowProcEntry as a four-argument procedure; the hook installs
// the thunk itself, and its address stays public in WindowProcAddress.
void SkinScrollBar::Init() {
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  WindowProcAddress = ByteSetAddress(WindowProcThunk);
}

// The timer is killed while the window still exists, and the hook is removed before the thunk is
// cleared because removal is looked up by thunk. A memory DC is released only when the bar made
// it, never a host's. Clearing arrowsTried_ lets the pictures decode again.
void SkinScrollBar::FreeMembers() {
  if (Window && IsWindow(Window)) KillTimer(Window, kScrollRepeatTimer);
  hook_.Remove(WindowProcThunk);
  WindowProcThunk = {};
  WindowProcAddress = 0;
  if (ownsMemoryDc_) ReleaseMemoryDc(MemoryDc);
  ownsMemoryDc_ = false;
  MemoryDc = nullptr;
  Window = nullptr;
  for (int i = 0; i < 2; ++i) {
    arrowPictures_[i].reset();
    arrowsTried_[i] = false;
  }
}

// Decoded once per slot, even on failure: a glyph that does not decode yields null on every later
// call until FreeMembers. Slot 0 is up or left, slot 1 down or right.
const graphics::Image* SkinScrollBar::ArrowPicture(int which) const {
  if (!arrowsTried_[which]) {
    arrowsTried_[which] = true;
    const qm::ByteBuffer& bytes = which == 0 ? (vertical_ ? UpArrowGlyph() : LeftArrowGlyph())
                                             : (vertical_ ? DownArrowGlyph() : RightArrowGlyph());
    auto picture = std::make_unique<graphics::Image>();
    if (picture->FromMemory(bytes)) arrowPictures_[which] = std::move(picture);
  }
  return arrowPictures_[which].get();
}

// Created on first use with a 2 MiB budget and whatever keeping setting was chosen before it
// existed.
KeptForegrounds& SkinScrollBar::Kept() const {
  if (!kept_) {
    kept_ = std::make_unique<KeptForegrounds>(kKeptBytes);
    kept_->SetKeeping(keepsDrawing_);
  }
  return *kept_;
}

// Applies at once when the store exists, otherwise when Kept creates it.
void SkinScrollBar::SetKeepsDrawing(bool keep) {
  keepsDrawing_ = keep;
  if (kept_) kept_->SetKeeping(keep);
}

// A previous window is unhooked and its timer stopped first, so the bar is never in two chains.
void SkinScrollBar::Attach(HWND window, std::optional<int> standalone, std::optional<int> minimum,
                           std::optional<int> maximum, std::optional<int> lineStep, std::optional<int> pageStep,
                           std::optional<int> position, std::optional<qm::Colour> backColour,
                           std::optional<int> backAlpha) {
  if (!IsWindow(window)) return;
  // A second hook on top of the first would make the bar its own previous procedure.
  if (hook_.Window()) {
    if (IsWindow(hook_.Window())) KillTimer(hook_.Window(), kScrollRepeatTimer);
    hook_.Remove(WindowProcThunk);
  }
  if (WindowProcThunk.Empty()) Init();  // the old one stayed with a window's chain
  Minimum = minimum.value_or(1);
  Maximum = maximum.value_or(100);
  LineStep = lineStep.value_or(1);
  PageStep = pageStep.value_or(10);
  PositionValue = position.value_or(1);
  BackColour = backColour.value_or(GetSysColor(COLOR_BTNFACE));
  BackAlpha = backAlpha.value_or(0);
  // A missing or zero `standalone` makes the bar embedded; any non-zero value makes it standalone.
  Embedded = standalone.value_or(0) != 0 ? 0 : 1;
  Length(ThumbRect, vertical_) = (Embedded && !vertical_) ? 0.0f : static_cast<float>(kStartThumbLength);
  Window = window;
  Shown = 1;
  // Layout must precede PlaceThumb: the thumb's place reads the back arrow and the travel it sets.
  Layout();
  PlaceThumb();
  Dirty = 1;
  // SetTimer with a window and an ID already in use replaces that timer instead of adding a second
  // one.
  SetTimer(window, kScrollRepeatTimer, kScrollRepeatMs, nullptr);
  // The hook goes in last, after every field is set, so WindowProc sees a complete state.
  hook_.Install(window, WindowProcThunk);
}

// The procedure stays hooked: with Window null, WindowProc only passes messages on. MemoryDc and
// its ownership are left alone here; WM_NCDESTROY releases them first.
void SkinScrollBar::Detach() {
  if (Window && IsWindow(Window)) KillTimer(Window, kScrollRepeatTimer);
  Window = nullptr;
  Width = Height = 0;
  Embedded = Dirty = DragOrigin = Dragging = ButtonDown = PressedPart = PageDirection = 0;
  BackColour = 0;
  BackAlpha = Minimum = Maximum = PositionValue = LineStep = PageStep = 0;
  ChangeCallback = nullptr;
  Shown = 0;
}

// Sizes come from the window rectangle, non-client area included. Standalone, the bar fills the
// window. Embedded, only the across edge and breadth are set, and the length along is left as
// SetTrackLength gave it. For a vertical bar in a window 200 wide: X 182, Width 17. Each arrow is
// inset by 1 across, 2 narrower and 15 long.
void SkinScrollBar::Layout() {
  if (!Window) return;
  RECT r{};
  GetWindowRect(Window, &r);
  Width = r.right - r.left;
  Height = r.bottom - r.top;
  if (!Embedded) {
    BarRect = {0, 0, static_cast<float>(Width), static_cast<float>(Height)};
  } else if (vertical_) {
    BarRect.X = static_cast<float>(Width - kScrollBarThickness);
    BarRect.Y = 2;
    BarRect.Width = kScrollBarThickness - 1;
  } else {
    BarRect.X = 2;
    BarRect.Y = static_cast<float>(Height - kScrollBarThickness);
    BarRect.Height = kScrollBarThickness - 1;
  }
  const bool v = vertical_;
  graphics::RectF bar = BarRect;
  for (graphics::RectF* arrow : {&BackArrowRect, &ForwardArrowRect}) {
    Across(*arrow, v) = Across(bar, v) + 1;
    Breadth(*arrow, v) = Breadth(bar, v) - 2;
    Length(*arrow, v) = kArrowLength;
  }
  Along(BackArrowRect, v) = Along(bar, v);
  // At offset length-16 with length 15, the forward arrow ends one pixel before the bar's end.
  Along(ForwardArrowRect, v) = Along(bar, v) + Length(bar, v) - 16;
  Across(ThumbRect, v) = Across(bar, v) + 1;
  Breadth(ThumbRect, v) = Breadth(bar, v) - 2;
}

// Bar length 200 with a 30-long thumb gives 140. A short bar gives a negative travel, which
// PlaceThumb and the drag treat as none.
int SkinScrollBar::Travel() const {
  graphics::RectF bar = BarRect, thumb = ThumbRect;
  return static_cast<int>(Length(bar, vertical_) - 30 - Length(thumb, vertical_));
}

// offset = floor((position-1)*travel/(max-min)), clamped to 0..travel. With range 1..100, travel
// 140 and position 50: floor(49*140/99) = 69, so the thumb starts 15+69 past the back arrow's
// start.
void SkinScrollBar::PlaceThumb() {
  graphics::RectF back = BackArrowRect;
  int travel = Travel();
  // An empty range or a bar too short for any travel keeps the thumb at the top.
  double offset = 0;
  if (Maximum != Minimum && travel > 0) {
    offset = std::floor(static_cast<double>(PositionValue - 1) * travel / (Maximum - Minimum));
    offset = std::clamp(offset, 0.0, static_cast<double>(travel));
  }
  Along(ThumbRect, vertical_) = static_cast<float>(Along(back, vertical_) + Length(back, vertical_) + offset);
}

void SkinScrollBar::SetMemoryDc(HDC dc) {
  MemoryDc = dc;
  Refresh();
}

// Standalone, the paint is deferred to WM_PAINT by invalidating without erase; embedded, the bar
// paints straight into the host's DC.
void SkinScrollBar::Refresh() {
  if (!Window) return;
  Layout();
  Dirty = 1;
  if (!Embedded)
    InvalidateRect(Window, nullptr, FALSE);
  else
    Paint();
}

// The DC argument is unused: the whole client area is copied from the bar's own memory DC through
// a fresh window DC.
void SkinScrollBar::Blit(HDC) {
  if (Embedded || !Window || !MemoryDc) return;
  RECT client{};
  GetClientRect(Window, &client);
  HDC screen = GetDC(Window);
  BitBlt(screen, client.left, client.top, client.right - client.left, client.bottom - client.top, MemoryDc,
         client.left, client.top, SRCCOPY);
  ReleaseDC(Window, screen);
}

// Only the track staying hot on two calls in a row skips the repaint; every other call repaints,
// even when the part is unchanged.
void SkinScrollBar::SetHotPart(int part) {
  if (!(part == LastHotPart && part == HitTrack)) {
    HotPart = part;
    Paint();
  }
  LastHotPart = part;
}

bool SkinScrollBar::MayPaint() const {
  if (!Window || !Shown) return false;
  // An embedded bar draws only into a memory DC its host still holds.
  return !Embedded || IsRegisteredDc(MemoryDc);
}

// Embedded, the ground under the bar is restored before drawing. Standalone, a new background
// snapshot replaces and releases the previous one on each paint, with a plain background as
// fallback. When both fail, it returns with Dirty still set. Only the bar rectangle is copied out,
// and paints_ counts finished paints.
void SkinScrollBar::Paint(HDC dc) {
  if (!MayPaint()) return;
  // The bar's rectangle from its truncated position and size.
  const RECT bar{static_cast<LONG>(BarRect.X), static_cast<LONG>(BarRect.Y),
             static_cast<LONG>(BarRect.X) + static_cast<LONG>(BarRect.Width),
             static_cast<LONG>(BarRect.Y) + static_cast<LONG>(BarRect.Height)};
  if (Embedded) {
    // The track is translucent: drawn over its last picture it would darken with every repaint.
    if (PlainGround)
      FillRect(MemoryDc, &bar, GetSysColorBrush(COLOR_WINDOW));
    else
      PaintBackgroundFromSkin(Window, MemoryDc, bar);
  } else {
    if (ownsMemoryDc_) ReleaseMemoryDc(MemoryDc);
    MemoryDc = SnapshotBackground(Window, bar);
    if (!MemoryDc) MemoryDc = PlainBackground(bar.right - bar.left, bar.bottom - bar.top);
    ownsMemoryDc_ = MemoryDc != nullptr;
    if (!MemoryDc) return;
  }
  PaintInto(MemoryDc);
  HDC target = dc ? dc : GetDC(Window);
  BitBlt(target, bar.left, bar.top, bar.right - bar.left, bar.bottom - bar.top, MemoryDc, bar.left, bar.top,
         SRCCOPY);
  if (!dc) ReleaseDC(Window, target);
  Dirty = 0;
  ++paints_;
}

// Coordinates are truncated to whole pixels first. The drawing order is back fill, track, thumb,
// then arrows, each step through `keep`.
void SkinScrollBar::PaintInto(HDC dc) const {
  const bool v = vertical_;
  const float bx = static_cast<float>(static_cast<int>(BarRect.X));
  const float by = static_cast<float>(static_cast<int>(BarRect.Y));
  const float bw = static_cast<float>(static_cast<int>(BarRect.Width));
  const float bh = static_cast<float>(static_cast<int>(BarRect.Height));
  graphics::Graphics g;
  g.FromHDC(dc);
  KeptForegrounds& kept = Kept();
  // Each drawing below is one GDI+ call, kept over the whole pixels it covers: `draw(on, x, y)`
  // draws it with the corner of `r` at (x, y).
  auto keep = [&](const ForegroundKey& what, const graphics::RectF& r, const RECT& area, auto draw) {
    // The key is copied and combined with the rectangle and its pixel area before PutKept reuses
    // or draws it.
    ForegroundKey key = what;
    AddPlace(key, r, area);
    PutKept(kept, g, dc, area, key,
            [&](graphics::Graphics& on, float dx, float dy) { draw(on, r.X + dx, r.Y + dy); });
  };
  const graphics::RectF whole{bx, by, bw, bh};
  const RECT bar = Around(whole);
  // A BackColour of 0 draws no back fill at all.
  if (BackColour != 0) {
    const graphics::Argb colour = ColorRefToArgb(BackColour, BackAlpha);
    keep(ForegroundKey().Add("back").Add(colour), whole, bar, [&](graphics::Graphics& on, float x, float y) {
      graphics::SolidBrush back;
      back.Create(colour);
      on.FillRectangle(back, x, y, bw, bh);
    });
  }
  {
    // The track shades across the bar.
    const graphics::Argb from = ColorRefToArgb(ThemeColour, 40), to = ColorRefToArgb(kWhite, 255);
    // The track shades across the bar: left to right for the vertical bar, top to bottom for the
    // horizontal one. The colours are part of the key, so a new ThemeColour gives a new kept
    // drawing.
    keep(ForegroundKey().Add("track").Add(v ? 1 : 0).Add(from).Add(to), whole, bar,
         [&](graphics::Graphics& on, float x, float y) {
           graphics::LinearGradientBrush track;
           graphics::PointF end = v ? graphics::PointF{x + bw, y} : graphics::PointF{x, y + bh};
           track.Create({x, y}, end, from, to);
           on.FillRectangle(track, x, y, bw, bh);
         });
  }
  const graphics::RectF& t = ThumbRect;
  {
    const RECT area = Around(t);
    // Hot: a white-to-shade gradient. Otherwise a solid theme fill at alpha 120.
    const bool hot = HotPart == HitThumb;
    const graphics::Argb fill = hot ? ColorRefToArgb(kWhite, 200) : ColorRefToArgb(ThemeColour, 120);
    const graphics::Argb shade = ColorRefToArgb(ThemeColour, 150);
    // The fill, the outline and the inner outline: three blends.
    for (int step = 0; step < 3; ++step) {
      // Step and hotness are both in the key, so each of the three blends is kept for each state.
      const ForegroundKey what = ForegroundKey().Add("thumb").Add(v ? 1 : 0).Add(step).Add(hot ? 1 : 0).Add(fill).Add(shade);
      keep(what, t, area, [&](graphics::Graphics& on, float x, float y) {
        if (step == 0) {
          graphics::GraphicsPath thumb;
          thumb.Create();
          // One pixel narrower and shorter, so the outline drawn at the same size stays inside the
          // area.
          AddRoundRectPath(thumb, x, y, t.Width - 1, t.Height - 1, 5);
          if (hot) {
            // The gradient runs across the thumb, starting and ending one pixel past its sides.
            graphics::PointF from = v ? graphics::PointF{x - 1, y} : graphics::PointF{x, y - 1};
            graphics::PointF to = v ? graphics::PointF{x + t.Width + 1, y} : graphics::PointF{x, y + t.Height + 1};
            FillGradient(on, thumb, from, to, fill, shade);
          } else {
            graphics::SolidBrush plain;
            plain.Create(fill);
            on.FillPath(plain, thumb);
          }
        } else if (step == 1) {
          OutlineRound(on, x, y, t.Width - 1, t.Height - 1, 5, kBlack, 60);
        } else if (v) {
          // The vertical inner outline is 3 smaller and the horizontal one 4 smaller, at alpha 120
          // and 150.
          OutlineRound(on, x + 1, y + 1, t.Width - 3, t.Height - 3, 3, kWhite, 120);
        } else {
          OutlineRound(on, x + 1, y + 1, t.Width - 4, t.Height - 4, 3, kWhite, 150);
        }
      });
    }
  }
  struct Arrow {
    const graphics::RectF& rect;
    int hit;
    const graphics::Image* picture;
  };
  // The pictures are decoded here on the first paint; the mutable caches allow it from this const
  // method.
  const Arrow arrows[] = {{BackArrowRect, HitBackArrow, ArrowPicture(0)},
                          {ForwardArrowRect, HitForwardArrow, ArrowPicture(1)}};
  const graphics::Argb shineFrom = ColorRefToArgb(kWhite, 250), shineTo = ColorRefToArgb(ThemeColour, 150);
  for (int which = 0; which < 2; ++which) {
    const Arrow& a = arrows[which];
    const graphics::RectF& r = a.rect;
    const RECT area = Around(r);
    // The lit fill (when hot), the outline, the inner outline and the picture.
    for (int step = HotPart == a.hit ? 0 : 1; step < 4; ++step) {
      if (step == 3 && !a.picture) break;
      const ForegroundKey what = ForegroundKey().Add("arrow").Add(v ? 1 : 0).Add(which).Add(step).Add(shineFrom).Add(shineTo);
      keep(what, r, area, [&](graphics::Graphics& on, float x, float y) {
        if (step == 0) {
          graphics::GraphicsPath button;
          button.Create();
          AddRoundRectPath(button, x, y, r.Width - 1, r.Height - 1, 5);
          // The shine always runs top to bottom, whatever the bar's direction.
          FillGradient(on, button, {x, y}, {x, y + r.Height}, shineFrom, shineTo);
        } else if (step == 1) {
          OutlineRound(on, x, y, r.Width - 1, r.Height - 1, 5, kBlack, 60);
        } else if (step == 2) {
          OutlineRound(on, x + 1, y + 1, r.Width - 3, r.Height - 3, 3, kWhite, 150);
        } else {
          const graphics::Image& picture = *a.picture;
          const float pw = static_cast<float>(picture.GetWidth()), ph = static_cast<float>(picture.GetHeight());
          // Placed from the arrow's own rectangle, as drawn straight: moved by whole pixels. At
          // its pixel size: drawn by its resolution (a hair off 96 dpi) it would be resampled,
          // and resampled pixels follow the place they land on.
          const float px = static_cast<float>(static_cast<int>(r.X + (r.Width - pw) / 2));
          const float py = static_cast<float>(static_cast<int>(r.Y + (r.Height - ph) / 2));
          // The whole-pixel place is shifted by the kept drawing's offset (x - r.X). Example: r.X
          // 2.5, Width 15, picture 9 wide gives px = trunc(5.5) = 5.
          on.DrawImageRect(picture, px + (x - r.X), py + (y - r.Y), pw, ph);
        }
      });
    }
  }
}

// Reads the position, or stores `value` unclamped. Only an attached standalone bar re-places and
// refreshes; an embedded bar waits for its host.
int SkinScrollBar::Position(std::optional<int> value) {
  if (value) {
    PositionValue = *value;
    if (!Embedded && Window) {
      PlaceThumb();
      Refresh();
    }
  }
  return PositionValue;
}

// No value is checked against another: a minimum above the maximum, or a position outside the
// range, is stored as given.
void SkinScrollBar::SetRange(std::optional<int> minimum, std::optional<int> maximum, std::optional<int> lineStep,
                             std::optional<int> pageStep, std::optional<int> position) {
  if (minimum) Minimum = *minimum;
  if (maximum) Maximum = *maximum;
  if (lineStep) LineStep = *lineStep;
  if (pageStep) PageStep = *pageStep;
  if (position) PositionValue = *position;
}

// The cast to short keeps coordinates signed, so a pointer left of or above the window gives a
// negative value.
int SkinScrollBar::AlongOf(LPARAM lp) const {
  auto word = static_cast<std::uint32_t>(lp);
  return vertical_ ? static_cast<short>(HIWORD(word)) : static_cast<short>(LOWORD(word));
}

// raise clamps the position up to Minimum and lower clamps it down to Maximum, and each step
// applies only the bound in its own direction. A drag moves the thumb by the pointer's change
// since DragOrigin, clamps it between low and high, and derives the position from it. With range
// 1..100 and travel 100 the ratio is 1, so an embedded thumb 40 past low gives position 40. A drag
// does not call PlaceThumb.
void SkinScrollBar::Step(int action, int argument) {
  auto raise = [this] { PositionValue = std::max(PositionValue, Minimum); };
  auto lower = [this] { PositionValue = std::min(PositionValue, Maximum); };
  switch (action) {
    case ScrollDrag: {
      int pointer = AlongOf(argument);
      int travel = Travel();
      Dragging = 1;
      // No travel: the thumb cannot move, and the drag changes nothing.
      if (travel > 0) {
        double ratio = static_cast<double>(Maximum - Minimum + 1) / travel;
        float& at = Along(ThumbRect, vertical_);
        graphics::RectF bar = BarRect, thumb = ThumbRect;
        const int low = Embedded ? 16 : 15;
        const float high = Length(bar, vertical_) - Length(thumb, vertical_) - (Embedded ? 13 : 15);
        at += static_cast<float>(pointer - DragOrigin);
        at = std::max(std::min(at, high), static_cast<float>(low));
        PositionValue = static_cast<int>((at - low) * ratio);
        raise();
        lower();
      }
      // Updated even with no travel, so the next move is measured from the current pointer.
      DragOrigin = pointer;
      break;
    }
    case ScrollLineBack:
      PositionValue -= LineStep;
      raise();
      PlaceThumb();
      break;
    case ScrollLineForward:
      PositionValue += LineStep;
      lower();
      PlaceThumb();
      break;
    case ScrollPage:
      if (argument != 0) {
        PositionValue += PageStep;
        lower();
      } else {
        PositionValue -= PageStep;
        raise();
      }
      PlaceThumb();
      break;
    // The step is a tenth of PageStep, at least 1. PageStep 25 gives 2.5: position 7 becomes
    // trunc(9.5) = 9.
    case ScrollWheel: {
      double step = PageStep / 10.0;
      if (step < 1 - kTolerance) step = 1;
      if (argument != 0) {
        PositionValue = static_cast<int>(PositionValue + step);
        lower();
      } else {
        PositionValue = static_cast<int>(PositionValue - step);
        raise();
      }
      PlaceThumb();
      break;
    }
    default: break;
  }
}

// With no action given, the part under the lParam point chooses the step. Actions outside
// ScrollNone..ScrollWheel, and the wheel on a horizontal bar, become ScrollNone, which moves
// nothing but still repaints.
int SkinScrollBar::ScrollAction(int argument, std::optional<int> action) {
  int step = ScrollNone;
  if (action) {
    step = *action;
  } else {
    switch (HitTest(static_cast<short>(LOWORD(static_cast<std::uint32_t>(argument))),
                    static_cast<short>(HIWORD(static_cast<std::uint32_t>(argument))))) {
      case HitThumb: step = ScrollDrag; break;
      case HitTrack: step = ScrollPage; break;
      case HitBackArrow: step = ScrollLineBack; break;
      case HitForwardArrow: step = ScrollLineForward; break;
      default: step = ScrollNone; break;
    }
  }
  // The horizontal bar has no wheel.
  if (step < ScrollNone || step > ScrollWheel || (step == ScrollWheel && !vertical_)) step = ScrollNone;
  Step(step, argument);
  Dirty = 1;
  if (step != ScrollNone && ChangeCallback) {
    // A host that shows the new position paints the bar with it: the bar paints itself only
    // when the callback left it unpainted.
    const unsigned paintsBefore = paints_;
    InvokeSkinCallback(ChangeCallback, {PositionValue});
    if (paints_ == paintsBefore) Paint();
  } else {
    Paint();
  }
  return PositionValue != Minimum && PositionValue != Maximum ? 1 : 0;
}

ScrollBarRects SkinScrollBar::GetRects() const {
  return {Truncated(BarRect), Truncated(BackArrowRect), Truncated(ForwardArrowRect), Truncated(ThumbRect)};
}

// The thumb and arrows lie inside the bar, so they are tested before the track; the thumb comes
// first of all.
int SkinScrollBar::HitTest(int x, int y) const {
  if (!Window || !Shown) return HitNone;
  if (Inside(ThumbRect, x, y)) return HitThumb;
  if (Inside(BackArrowRect, x, y)) return HitBackArrow;
  if (Inside(ForwardArrowRect, x, y)) return HitForwardArrow;
  if (Inside(BarRect, x, y)) return HitTrack;
  return HitNone;
}

void SkinScrollBar::SetDragOrigin(LPARAM lp) { DragOrigin = AlongOf(lp); }

// Only the length changes; Travel and the thumb's place follow on the next PlaceThumb.
void SkinScrollBar::SetThumbLength(int length) { Length(ThumbRect, vertical_) = static_cast<float>(length); }

void SkinScrollBar::SetTrackLength(int length) { Length(BarRect, vertical_) = static_cast<float>(length); }

// The thunk passes a pointer to the bar's own pointer as the first argument.
LRESULT CALLBACK SkinScrollBar::WindowProcEntry(SkinScrollBar* const* self, HWND hwnd, UINT msg, WPARAM wp,
                                                LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

// Every message reaches the previous procedure except WM_ERASEBKGND and a standalone WM_PAINT. On
// WM_NCDESTROY the own DC is released and the bar detached before passing on. The hook then
// forgets the window rather than removing itself from a dying chain.
LRESULT SkinScrollBar::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCDESTROY) {
    if (ownsMemoryDc_) ReleaseMemoryDc(MemoryDc);
    ownsMemoryDc_ = false;
    MemoryDc = nullptr;
    Detach();
    LRESULT r = hook_.PassOn(hwnd, msg, wp, lp);
    hook_.Forget();
    return r;
  }
  if (!Window) return hook_.PassOn(hwnd, msg, wp, lp);  // detached: the chain only passes through
  // Signed client coordinates from lParam.
  const int x = static_cast<short>(LOWORD(static_cast<std::uint32_t>(lp)));
  const int y = static_cast<short>(HIWORD(static_cast<std::uint32_t>(lp)));
  switch (msg) {
    case WM_MOVE:
      // A standalone bar's background snapshot depends on where the window lies, so a move
      // repaints it.
      if (!Embedded) Paint();
      break;
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased; the bar paints over its whole area itself.
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_PAINT:
      if (!Embedded) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Dirty redraws everything; otherwise the last picture is copied again.
        if (Dirty)
          Paint(dc);
        else
          Blit(dc);
        EndPaint(hwnd, &ps);
        // The result of DefWindowProcA is returned directly, without passing the message on.
        return DefWindowProcA(hwnd, msg, wp, lp);
      }
      break;
    case WM_MOUSEMOVE: {
      // Asked again on each move, so that a WM_MOUSELEAVE follows when the pointer leaves.
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&track);
      const unsigned paintsBefore = paints_;
      if (PressedPart == ScrollDrag && ButtonDown) ScrollAction(static_cast<int>(lp), ScrollDrag);
      const int part = HitTest(x, y);
      // A drag step has just painted the bar: with the same part hot it would look the same.
      if (paints_ != paintsBefore && part == HotPart)
        LastHotPart = part;
      else
        SetHotPart(part);
      break;
    }
    case WM_MOUSELEAVE:
      // Wine reports the leave as soon as a captured pointer leaves the window: a thumb drag
      // holding the capture goes on until the button comes up or the capture is lost.
      if (!(PressedPart == ScrollDrag && ButtonDown && GetCapture() == hwnd)) ButtonDown = 0;
      SetHotPart(HitNone);
      break;
    case WM_CAPTURECHANGED:
      // lParam names the window gaining the capture; another window taking it ends the drag.
      if (PressedPart == ScrollDrag && reinterpret_cast<HWND>(lp) != hwnd) {
        ButtonDown = 0;
        PressedPart = ScrollNone;
      }
      break;
    case WM_SIZE:
      // Only marks the bar dirty; the rectangles are recomputed by the next Layout, as in Refresh.
      Dirty = 1;
      break;
    case WM_LBUTTONDOWN: {
      // A press only records the part; the timer and mouse moves do the stepping.
      ButtonDown = 1;
      switch (HitTest(x, y)) {
        case HitThumb:
          SetDragOrigin(lp);
          PressedPart = ScrollDrag;
          SetCapture(hwnd);
          break;
        case HitBackArrow: PressedPart = ScrollLineBack; break;
        case HitForwardArrow: PressedPart = ScrollLineForward; break;
        case HitTrack: {
          PressedPart = ScrollPage;
          graphics::RectF thumb = ThumbRect;
          // 0 (toward the minimum) when the press lies before the thumb's leading edge, otherwise
          // 1.
          PageDirection = AlongOf(lp) < Along(thumb, vertical_) - kTolerance ? 0 : 1;
          break;
        }
        default: PressedPart = ScrollNone; break;
      }
      break;
    }
    case WM_LBUTTONUP:
      ButtonDown = 0;
      PressedPart = ScrollNone;
      if (GetCapture() == hwnd) ReleaseCapture();
      break;
    case WM_TIMER:
      // Every 10 ms while the button is held, a line step repeats (line steps ignore their
      // argument), or a page step repeats in the direction fixed at the press.
      if (ButtonDown && (PressedPart == ScrollLineBack || PressedPart == ScrollLineForward))
        ScrollAction(static_cast<int>(lp), PressedPart);
      else if (ButtonDown && PressedPart == ScrollPage)
        ScrollAction(PageDirection, ScrollPage);
      break;
    case WM_MOUSEWHEEL:
      // A positive wheel delta moves toward the minimum, a negative one toward the maximum.
      if (vertical_) ScrollAction(static_cast<short>(HIWORD(wp)) > 0 ? 0 : 1, ScrollWheel);
      break;
  }
  return hook_.PassOn(hwnd, msg, wp, lp);
}

}  // namespace skin
