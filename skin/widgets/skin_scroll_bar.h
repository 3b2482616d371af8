#pragma once
// The owner-drawn scroll bars. A bar is attached to a window and hooks it: embedded, it is
// drawn along the host's right (vertical) or bottom (horizontal) edge into the memory DC the
// host hands it and is fed by the host's mouse messages; standalone, the window is the bar.
// It keeps a position between a minimum and a maximum and moves it by thumb drags, arrow and
// track presses repeated on timer 1 every 10 ms, and (vertical bar only) the wheel; every
// step repaints it and reports the position to the change callback.
//
// The two bars are one implementation told along an axis: "along" is y for the vertical bar
// and x for the horizontal one, "back" is up or left, "forward" down or right.
#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>

#include "common/colour.h"
#include "common/skin_callback.h"
#include "graphics/gdiplus_base.h"
#include "graphics/image.h"
#include "skin/kept_foreground.h"
#include "skin/frame/method_thunk.h"
#include "skin/frame/window_proc_hook.h"

namespace skin {

// `ScrollBarHit`: the part of a bar under a point.
enum ScrollBarHit : int {
  HitNone = -1,
  HitThumb = 1,
  HitTrack = 2,
  HitBackArrow = 3,
  HitForwardArrow = 4,
};

// `ScrollBarAction`: what a step does (also the part a press landed on, as `PressedPart`).
enum ScrollBarAction : int {
  ScrollNone = 0,
  ScrollDrag = 1,
  ScrollLineBack = 2,
  ScrollLineForward = 3,
  ScrollPage = 4,
  ScrollWheel = 5,
};

// The bar's rectangles as the system's integer rectangles, each edge truncated toward zero.
struct ScrollBarRects {
  RECT Bar{};
  RECT BackArrow{};
  RECT ForwardArrow{};
  RECT Thumb{};
};

// Auto-repeat timer of the bars; two bars on one window share it.
constexpr UINT_PTR kScrollRepeatTimer = 1;
constexpr UINT kScrollRepeatMs = 10;
// The thickness a host keeps free for a bar along its edge.
constexpr int kScrollBarThickness = 18;

class SkinScrollBar {
 public:
  SkinScrollBar(const SkinScrollBar&) = delete;
  SkinScrollBar& operator=(const SkinScrollBar&) = delete;

  void Init();  // builds the window-procedure thunk and keeps its address
  // Takes the bar's procedure out of its window's chain, then frees the thunk.
  void FreeMembers();

  // Hooks `window` and starts the repeat timer; every value not given takes its default
  // (range 1..100, line step 1, page step 10, position 1, the button-face colour at alpha 0).
  void Attach(HWND window, std::optional<int> standalone = std::nullopt, std::optional<int> minimum = std::nullopt,
              std::optional<int> maximum = std::nullopt, std::optional<int> lineStep = std::nullopt,
              std::optional<int> pageStep = std::nullopt, std::optional<int> position = std::nullopt,
              std::optional<qm::Colour> backColour = std::nullopt, std::optional<int> backAlpha = std::nullopt);
  // Stops the timer and forgets the window and every setting; the procedure stays in the
  // chain (the bar detaches while its window is being destroyed).
  void Detach();
  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  void Layout();
  void PlaceThumb();
  // Embedded: the host's memory DC to draw into; the bar repaints at once.
  void SetMemoryDc(HDC dc);
  // Standalone: copies the finished picture to the window again.
  void Blit(HDC dc);
  void SetHotPart(int part);
  // Draws the bar and copies it to `dc` (a window DC of its own when none is given).
  void Paint(HDC dc = nullptr);
  void Refresh();
  int Position(std::optional<int> value = std::nullopt);
  // Stores each value given; nothing is placed or repainted.
  void SetRange(std::optional<int> minimum = std::nullopt, std::optional<int> maximum = std::nullopt,
                std::optional<int> lineStep = std::nullopt, std::optional<int> pageStep = std::nullopt,
                std::optional<int> position = std::nullopt);
  // One step. `argument` is the mouse message's lParam, or for a page or wheel step 0 toward
  // the minimum and anything else toward the maximum. 1 while the position lies strictly
  // inside the range afterwards, else 0.
  int ScrollAction(int argument, std::optional<int> action = std::nullopt);
  ScrollBarRects GetRects() const;
  // The part at a client point; none while the host keeps the bar hidden.
  int HitTest(int x, int y) const;
  void SetChangeCallback(qm::SkinCallback callback) { ChangeCallback = callback; }
  void SetDragOrigin(LPARAM lp);
  void ClearDrag() { Dragging = 0; }
  void SetThumbLength(int length);
  void SetTrackLength(int length);
  // The host shows or hides an embedded bar: a hidden bar neither paints nor takes presses.
  void SetShown(bool shown) { Shown = shown ? 1 : 0; }

  bool Vertical() const { return vertical_; }
  // On (the default), the bar's GDI+ drawings are kept and blended again on later paints; off,
  // each is drawn straight.
  void SetKeepsDrawing(bool keep);
  // What the bar's kept drawings hold in memory.
  size_t KeptBytes() const { return kept_ ? kept_->Bytes() : 0; }

  HWND Window = nullptr;
  int Width = 0, Height = 0;
  HDC MemoryDc = nullptr;
  int Embedded = 0;
  int Dirty = 0;
  int DragOrigin = 0;
  int Dragging = 0;
  int ButtonDown = 0;
  int PressedPart = ScrollNone;
  int PageDirection = 0;
  qm::Colour BackColour = 0;
  int BackAlpha = 0;
  int Minimum = 0, Maximum = 0;
  int PositionValue = 0;  // `Position`
  int LineStep = 0;
  int PageStep = 0;
  graphics::RectF BarRect;
  graphics::RectF ThumbRect;
  graphics::RectF BackArrowRect;
  graphics::RectF ForwardArrowRect;
  std::uintptr_t WindowProcAddress = 0;
  qm::SkinCallback ChangeCallback;
  int HotPart = 0;
  int LastHotPart = 0;
  int Shown = 1;
  // Embedded: the host's ground is the window colour (no skinned window lies above it), which
  // the bar puts back under itself before it draws again.
  int PlainGround = 0;

 protected:
  explicit SkinScrollBar(bool vertical) : vertical_(vertical) { Init(); }
  ~SkinScrollBar() { FreeMembers(); }

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinScrollBar* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  // The coordinate of a mouse lParam along the bar.
  int AlongOf(LPARAM lp) const;
  // Along/across views of a rectangle.
  static float& Along(graphics::RectF& r, bool vertical) { return vertical ? r.Y : r.X; }
  static float& Across(graphics::RectF& r, bool vertical) { return vertical ? r.X : r.Y; }
  static float& Length(graphics::RectF& r, bool vertical) { return vertical ? r.Height : r.Width; }
  static float& Breadth(graphics::RectF& r, bool vertical) { return vertical ? r.Width : r.Height; }
  // Thumb travel along the bar: trunc(bar length - 30 - thumb length).
  int Travel() const;
  bool MayPaint() const;
  void Step(int action, int argument);
  void PaintInto(HDC dc) const;

  // The arrow pictures (back, forward), decoded on the first paint and kept: every hover and
  // scroll step paints the bar again.
  const graphics::Image* ArrowPicture(int which) const;

  bool vertical_;
  mutable std::unique_ptr<graphics::Image> arrowPictures_[2];
  mutable bool arrowsTried_[2] = {false, false};
  MethodThunk WindowProcThunk;
  WindowProcHook hook_;
  // The bar's drawings kept between paints (the thumb's and arrows' relative to their own
  // corners, so that one serves every thumb position).
  mutable std::unique_ptr<KeptForegrounds> kept_;
  bool keepsDrawing_ = true;
  KeptForegrounds& Kept() const;
  bool ownsMemoryDc_ = false;  // a standalone bar's own snapshot
  unsigned paints_ = 0;  // finished paints, so that a step knows whether its callback painted the bar
};

class SkinVScrollBar : public SkinScrollBar {
 public:
  SkinVScrollBar() : SkinScrollBar(true) {}
};

class SkinHScrollBar : public SkinScrollBar {
 public:
  SkinHScrollBar() : SkinScrollBar(false) {}
};

}  // namespace skin
