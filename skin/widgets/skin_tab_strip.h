#pragma once
// The tab strip hosted in a picture box: a row of owner-drawn tabs of one width, each with a
// text and an optional picture. The strip hooks its window, tracks the tab under the pointer,
// selects a tab on a press (or, in push-button mode, shows it pressed while the button is
// down) and reports every press with the 1-based tab, 0 for a press on no tab. It draws with
// GDI+ into a memory DC that starts as the skinned background under the window; hover and
// press changes redraw single tabs, a full rebuild happens only when one is due.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "common/colour.h"
#include "common/skin_callback.h"
#include "common/text.h"
#include "skin/frame/method_thunk.h"
#include "skin/frame/window_proc_hook.h"

namespace graphics {
class Graphics;
}

namespace skin {

// Constant spacing between neighbouring tabs, whatever the frame style.
constexpr int kTabSpacing = 3;

// A tab's rectangle in the window's client coordinates (left and top edges, right = left +
// width, bottom = originY + clientHeight - 3).
RECT TabStripItemRect(int index, int margin, int originX, int originY, int itemWidth, int clientHeight);
// Width of the tab area for `count` tabs: the margin on both sides, the tabs and the spaces.
int TabStripContentWidth(int count, int margin, int itemWidth);

struct TabStripItem {
  RECT Rect{};
  int Index = 0;
  qm::ByteBuffer Picture;  // an encoded picture; empty: none
  qm::Text Text;
  qm::Colour TextColour = 0;
  int Pressed = 0;
  int Hot = 0;
  int Selected = 0;
};

class SkinTabStrip {
 public:
  SkinTabStrip();   // runs Init
  ~SkinTabStrip();  // runs FreeMembers
  SkinTabStrip(const SkinTabStrip&) = delete;
  SkinTabStrip& operator=(const SkinTabStrip&) = delete;

  void Init();  // builds the window-procedure thunk
  // Takes the strip's procedure out of a live window's chain, releases the picture and frees
  // the tabs and the thunk.
  void FreeMembers();

  // Hooks `window`. Every value left out takes its default; a given 0 stays 0. Refused while
  // the strip is attached to a live window (hooking twice would make the strip its own
  // previous procedure).
  void Attach(HWND window, int itemWidth = 60, int highlightStyle = 1, int frameStyle = 3, int selectionMode = 1,
              qm::Colour highlightColour = 0x00DDCA22, int highlightAlpha = 160, qm::Colour backColour = 0);
  // Appends a tab (the first one becomes selected in selection mode); no repaint.
  void AddItem(const qm::Text& text, const qm::ByteBuffer& picture = {}, qm::Colour textColour = 0);
  // False for an index outside 1..count. The hot, last hot and selected tabs behind the removed
  // one keep their tabs (their numbers move down); a full repaint follows.
  bool RemoveItem(int index);
  // Lays every tab out again; the count.
  int Layout();
  // Copies the strip's picture to the window (through a DC of its own; `dc` is not used).
  void Blit(HDC dc);
  // Rebuilds the whole picture and copies it through `dc`, or through a DC of its own when none.
  void Paint(HDC dc = nullptr);
  // Draws one tab: in paint, through `g`, which draws into the strip's picture; standalone, `g`
  // is bound to a tab-sized snapshot and the tab goes to the screen (the caller deletes `g`).
  void DrawItem(int index, graphics::Graphics& g, int inPaint);
  void DrawTabHighlight(const RECT& r, graphics::Graphics& g, int inPaint);
  void DrawGlowHighlight(const RECT& r, graphics::Graphics& g, int inPaint);
  // Selection mode only; a new selection redraws both tabs and reports the index.
  void Select(int index);
  // The lowest selected tab; 0 in push-button mode or when none is selected.
  int GetSelected() const;
  // The first tab whose rectangle holds the point (edges included); 0 when none.
  int HitTest(LPARAM point) const;
  void SetClickCallback(qm::SkinCallback callback);
  // Schedules a full repaint; nothing while detached.
  void Invalidate();
  void SetAlpha(int alpha);
  // A zero rectangle for an index outside 1..count.
  RECT GetItemRect(int index) const;
  void SetInvertColour(int flag = 1);
  // Forgets the window, the tabs and every setting; the procedure stays in the window's chain
  // and only passes messages on until the strip is attached again.
  void Detach();

  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

  // Read access for callers and tests.
  HWND Window() const { return window_; }
  int ItemCount() const { return static_cast<int>(items_.size()); }
  int SelectedItem() const { return GetSelected(); }
  RECT ItemRect(int index) const { return GetItemRect(index); }
  const std::vector<TabStripItem>& Items() const { return items_; }
  int FrameStyle() const { return frameStyle_; }
  int ItemWidth() const { return itemWidth_; }
  int ContentWidth() const { return contentWidth_; }
  int ClientHeight() const { return clientHeight_; }
  int Margin() const { return margin_; }
  int HotItem() const { return hotItem_; }
  int LastHotItem() const { return lastHotItem_; }
  int SelectionMode() const { return selectionMode_; }
  qm::Colour HighlightColour() const { return highlightColour_; }
  int HighlightAlpha() const { return highlightAlpha_; }
  qm::Colour BackColour() const { return backColour_; }
  int HighlightStyle() const { return highlightStyle_; }
  int InvertText() const { return invertText_; }
  int FullRepaint() const { return fullRepaint_; }
  HDC MemoryDc() const { return memoryDc_; }
  WNDPROC PreviousProc() const { return window_ ? hook_.Previous() : nullptr; }
  qm::SkinCallback ClickCallback() const { return clickCallback_; }

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinTabStrip* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  bool Valid(int index) const { return index >= 1 && index <= ItemCount(); }
  TabStripItem& Item(int index) { return items_[static_cast<std::size_t>(index - 1)]; }
  // A standalone redraw of a tab inside 1..count; nothing for any other index.
  void Redraw(int index);
  // Takes the hot look from every tab but `keep`, and the pressed look from every tab.
  void ClearHot(int keep);
  void ClearPressed();
  void DrawHighlight(int index, graphics::Graphics& g, float l, float t, float w, float h);
  void DrawPictureAndText(const TabStripItem& item, graphics::Graphics& g, float l, float t, float w, float h);
  void PaintFrame(graphics::Graphics& g);
  // The snapshot under a rectangle of the window; outside any skin, the system face colour.
  HDC Background(const RECT& rect) const;

  MethodThunk WindowProcThunk;
  std::uintptr_t WindowProcAddress = 0;
  WindowProcHook hook_;
  HWND window_ = nullptr;
  int frameStyle_ = 0;
  int itemWidth_ = 0;
  std::vector<TabStripItem> items_;
  int originX_ = 0;
  int originY_ = 0;
  int contentWidth_ = 0;
  int clientHeight_ = 0;
  int margin_ = 0;
  int lastHotItem_ = 0;
  int selectedItem_ = 0;
  int hotItem_ = 0;
  qm::SkinCallback clickCallback_ = nullptr;
  HDC memoryDc_ = nullptr;
  int fullRepaint_ = 0;
  int selectionMode_ = 0;
  qm::Colour highlightColour_ = 0;
  int highlightAlpha_ = 0;
  qm::Colour backColour_ = 0;
  int highlightStyle_ = 0;
  int invertText_ = 0;
};

}  // namespace skin
