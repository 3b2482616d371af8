#pragma once
// The icon navigation bar hosted in an existing child window (the main window's picture box):
// a row or column of large picture buttons, each with an optional caption, tip, drop-down
// arrow zone and page window. The bar hooks its host, fades a hover look in and out on a
// 20-millisecond timer, shows presses, keeps checked items and reports choices through
// callbacks. It paints with GDI+ into a memory DC that starts as the skinned background under
// the host; hover steps and presses redraw single items.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "common/colour.h"
#include "common/skin_callback.h"
#include "common/text.h"
#include "graphics/gdiplus_base.h"
#include "skin/frame/method_thunk.h"
#include "skin/frame/window_proc_hook.h"
#include "skin/tooltip_window.h"

namespace graphics {
class Graphics;
}

namespace skin {

// Space between neighbouring items.
constexpr int kNavBarItemSpacing = 5;
// Width of an item's arrow zone at its right end.
constexpr int kNavBarArrowZoneWidth = 13;
// A hover fade takes this many timer ticks; the hover look ends at kNavBarHotAlpha.
constexpr int kNavBarFadeSteps = 8;
constexpr int kNavBarHotAlpha = 160;
constexpr UINT kNavBarFadePeriodMs = 20;

struct NavBarItem {
  qm::ByteBuffer Picture;  // any picture GDI+ loads
  qm::Text Caption;        // empty: the picture alone
  int Style = 0;           // 0 picture above the caption, 1 picture left of it
  qm::Text TipText;        // empty: no tooltip tool
  int HasArrow = 0;
  int Toggle = 0;   // outside pages mode, a body click flips Checked
  int Checked = 0;  // 1: checked
  int ArrowOffset = 0;  // left edge of the arrow zone from the item's left edge
  int ArrowWidth = 0;
  HWND PageWindow = nullptr;  // pages mode: shown while the item is checked
};

struct NavBarFade {
  int Item = 0;  // 0: none
  int Step = 0;  // 0..kNavBarFadeSteps
  bool operator==(const NavBarFade&) const = default;
};

// The optional arguments of SkinNavBar::AddItem at their defaults.
struct NavBarItemOptions {
  int Style = 0;
  qm::Text TipText = {};
  int HasArrow = 0;
  int Toggle = 0;   // kept outside pages mode only
  int Checked = 0;  // kept in pages mode or for a toggle item
  std::optional<float> Width = {};   // the bar's item width when not given
  std::optional<float> Height = {};  // the bar's item height when not given
  HWND PageWindow = nullptr;    // pages mode in a row only
};

// Where an item goes: after `previous` (null for the first item) in a row (orientation 0) or a
// column (1), kNavBarItemSpacing apart; any other orientation gives the all-zero rectangle.
graphics::RectF PlaceNavBarItem(const graphics::RectF* previous, int orientation, float width, float height);
// The first rectangle with X < x < X + Width and Y <= y <= Y + Height, 1-based; 0 for none.
int NavBarHitTest(const std::vector<graphics::RectF>& rects, int x, int y);
// True when the point lies in the arrow zone that starts `arrowOffset` into the rectangle:
// X + arrowOffset < x < X + Width and Y < y <= Y + Height.
bool InNavBarArrowZone(const graphics::RectF& rect, int arrowOffset, int x, int y);

class SkinNavBar {
 public:
  SkinNavBar();   // runs Init
  ~SkinNavBar();  // runs FreeMembers
  SkinNavBar(const SkinNavBar&) = delete;
  SkinNavBar& operator=(const SkinNavBar&) = delete;

  // Builds the window-procedure thunk (a thunk already there is freed).
  void Init();
  // Takes the bar's procedure out of a live host's chain, releases its picture, frees the items
  // and the thunk. Windows (host, pages, tooltip) are left alone.
  void FreeMembers();

  // Resets the bar and hooks `window`. Refused while the bar is attached to a live window
  // (hooking twice would make the bar its own previous procedure).
  void Attach(HWND window, int itemWidth, int itemHeight, qm::Colour plainTextColour = 0, qm::Colour backColour = 0,
              int pagesMode = 0, int orientation = 0);
  // Appends and places an item; nothing is repainted.
  void AddItem(const qm::ByteBuffer& picture, const qm::Text& caption = {}, const NavBarItemOptions& options = {});
  // A separator line after the item at `position`; positions outside the items draw nothing.
  void AddSeparator(int position);
  // False for a position outside 1..count. The hot, fading and shown items behind the removed
  // one keep their items (their positions move down); the removed one's become 0.
  bool RemoveItem(int position);
  // Places every item again (sizes stay) and moves the tooltip tools with them.
  void Layout();
  // Caption font and colours; captions are drawn with a halo, or with a glow when `glowText`.
  void SetFont(const qm::Text& face = "宋体", int size = 13, qm::Colour textColour = 0,
               qm::Colour glowColour = 0xFFFFFF, int glowText = 0);
  void SetSelectCallback(qm::SkinCallback callback);
  void SetArrowCallback(qm::SkinCallback callback);
  // Plain captions in the complement of the skin's base colour; answers the value stored.
  int SetInvertColour(int on = 1);
  // Schedules a complete repaint; nothing while detached.
  void Invalidate();
  // Checks or unchecks an item from the program (pages mode, or a toggle item); true when done.
  bool SelectItem(int position, int state);
  bool IsItemChecked(int position) const;
  // Truncated left, top, right, bottom; all zero outside 1..count.
  RECT GetItemRect(int position) const;
  int HitTest(LPARAM point) const;
  void TrackHot(LPARAM point);
  void Click(LPARAM point);
  void RedrawItem(int position, int hot = 0);
  // Moves every page window under the bar, over the rest of the owner's client area.
  void LayoutPages();
  // Forgets the window, the items, the select callback and the font; the procedure stays in
  // the host's chain and only passes messages on until the bar is attached again.
  void Clear();

  // Painting. PaintAll rebuilds the picture and copies it to `dc` (a window DC of its own when
  // none). DrawItem draws into `g` alone when given; otherwise it restores the item's
  // background in the picture, draws the item there and copies it to `dc` (or the window).
  void PaintAll(HDC dc = nullptr);
  void DrawItem(int position, graphics::Graphics* g = nullptr, int hot = 0, int pressed = 0, int alpha = 0,
                HDC dc = nullptr);
  void DrawSeparators(graphics::Graphics& g);
  // Copies the whole picture to the window through a DC of its own; `paintRect` becomes the
  // client rectangle.
  void Blit(HDC paintDc, RECT& paintRect);

  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  // Read access for callers and tests.
  HWND Window() const { return window_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  RECT ItemRect(int position) const { return GetItemRect(position); }
  int SelectedItem() const { return shownPage_; }
  int ShownPage() const { return shownPage_; }
  const std::vector<NavBarItem>& Items() const { return items_; }
  const std::vector<graphics::RectF>& ItemRects() const { return itemRects_; }
  const std::vector<int>& Separators() const { return separators_; }
  int HotItem() const { return hotItem_; }
  int LastHotItem() const { return lastHotItem_; }
  NavBarFade FadeIn() const { return fadeIn_; }
  NavBarFade FadeOut() const { return fadeOut_; }
  int Tracking() const { return tracking_; }
  int ButtonDown() const { return buttonDown_; }
  int FullRepaint() const { return fullRepaint_; }
  HDC MemoryDc() const { return memoryDc_; }
  int ItemWidth() const { return itemWidth_; }
  int ItemHeight() const { return itemHeight_; }
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  qm::Colour PlainTextColour() const { return plainTextColour_; }
  qm::Colour BackColour() const { return backColour_; }
  int PagesMode() const { return pagesMode_; }
  int Orientation() const { return orientation_; }
  int ArrowZoneWidth() const { return arrowZoneWidth_; }
  int InvertText() const { return invertText_; }
  int GlowText() const { return glowText_; }
  int HaloText() const { return haloText_; }
  const qm::Text& FontFace() const { return fontFace_; }
  int FontSize() const { return fontSize_; }
  qm::Colour TextColour() const { return textColour_; }
  qm::Colour GlowColour() const { return glowColour_; }
  qm::SkinCallback SelectCallback() const { return selectCallback_; }
  qm::SkinCallback ArrowCallback() const { return arrowCallback_; }
  WNDPROC PreviousProc() const { return hook_.Previous(); }
  const TooltipWindow& Tooltip() const { return tooltip_; }

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinNavBar* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  bool Valid(int position) const { return position >= 1 && position <= ItemCount(); }
  NavBarItem& Item(int position) { return items_[static_cast<std::size_t>(position - 1)]; }
  const graphics::RectF& ItemRectF(int position) const { return itemRects_[static_cast<std::size_t>(position - 1)]; }
  void DockPageWindow(HWND page);
  void FadeTick(HWND hwnd);
  // Fades the hover look of `item` in from the start.
  void StartFadeIn(int item);
  // Ends a running fade-out at once and starts one for the item last hot.
  void StartFadeOut();
  void DrawItemLook(graphics::Graphics& g, const NavBarItem& item, int x, int y, int w, int h, float top, int hot,
                    int pressed, int alpha);
  void KillFadeTimer();

  MethodThunk WindowProcThunk;
  WindowProcHook hook_;
  HWND window_ = nullptr;
  int itemWidth_ = 0;
  int itemHeight_ = 0;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  qm::Colour plainTextColour_ = 0;
  int invertText_ = 0;
  qm::Colour backColour_ = 0;
  std::vector<NavBarItem> items_;
  std::vector<int> separators_;
  int hotItem_ = 0;
  std::vector<graphics::RectF> itemRects_;
  int lastHotItem_ = 0;
  qm::SkinCallback selectCallback_ = nullptr;
  qm::SkinCallback arrowCallback_ = nullptr;
  int arrowZoneWidth_ = kNavBarArrowZoneWidth;
  int fullRepaint_ = 0;
  int pagesMode_ = 0;
  int shownPage_ = 0;
  HDC memoryDc_ = nullptr;
  // The picture's ground is the system face colour: no skinned window lies under the host.
  bool plainGround_ = false;
  TooltipWindow tooltip_;
  int glowText_ = 0;
  int haloText_ = 0;
  qm::Colour textColour_ = 0;
  qm::Colour glowColour_ = 0;
  qm::Text fontFace_;
  int fontSize_ = 0;
  int orientation_ = 0;
  NavBarFade fadeIn_;
  NavBarFade fadeOut_;
  int tracking_ = 0;
  int buttonDown_ = 0;
};

}  // namespace skin
