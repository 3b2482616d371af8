/*
 * Implements a hooked, owner-drawn tab strip. Attach installs a thunk-based window procedure on
 * the host window, and WindowProc then drives everything. When fullRepaint_ is set, WM_PAINT
 * rebuilds the whole picture in memoryDc_ through Paint, which draws the frame and then each tab;
 * otherwise it copies the cached picture. Mouse moves and clicks change the Hot, Pressed and
 * Selected flags and redraw single tabs through Redraw, which draws into a tab-sized background
 * snapshot and copies it to the screen. Tabs are numbered from 1; hotItem_, lastHotItem_ and
 * selectedItem_ hold those numbers, with 0 meaning none.
 */
#include "skin/widgets/skin_tab_strip.h"

#include <algorithm>
#include <array>

#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/path_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/frame/skin_callback.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"

namespace skin {
namespace {

constexpr qm::Colour kBlack = 0x000000;
constexpr qm::Colour kWhite = 0xFFFFFF;
constexpr int kTextSize = 12;

float F(int v) { return static_cast<float>(v); }
int I(float v) { return static_cast<int>(v); }  // toward zero

graphics::Argb Black(int alpha) { return ColorRefToArgb(kBlack, alpha); }
graphics::Argb White(int alpha) { return ColorRefToArgb(kWhite, alpha); }

// A 1-pixel line in one colour; the pen lives only for this call.
void StrokeLine(graphics::Graphics& g, graphics::Argb colour, float x1, float y1, float x2, float y2) {
  graphics::Pen pen;
  pen.Create(colour, 1);
  g.DrawLine(pen, x1, y1, x2, y2);
}

}  // namespace

// Each later tab sits one item width plus kTabSpacing further right. With margin 2, origin 0,
// width 60 and a client height of 30, tab 1 spans 2..62 and tab 2 spans 65..125, both from top 2
// down to 27.
RECT TabStripItemRect(int index, int margin, int originX, int originY, int itemWidth, int clientHeight) {
  int left = margin + originX + (index - 1) * itemWidth + (index - 1) * kTabSpacing;
  return RECT{left, margin + originY, left + itemWidth, originY + clientHeight - 3};
}

// Three tabs of width 60 with margin 2 give 4 + 180 + 2 * 3 = 190.
int TabStripContentWidth(int count, int margin, int itemWidth) {
  // No tabs: the margins alone (the spaces count only between tabs).
  return 2 * margin + count * itemWidth + std::max(count - 1, 0) * kTabSpacing;
}

SkinTabStrip::SkinTabStrip() { Init(); }
SkinTabStrip::~SkinTabStrip() { FreeMembers(); }

void SkinTabStrip::Init() {
  // The thunk gives the hook a plain procedure address that reaches WindowProcEntry with this
  // object; fullRepaint_ starts set so the first paint builds the picture.
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  WindowProcAddress = ByteSetAddress(WindowProcThunk);
  fullRepaint_ = 1;
}

void SkinTabStrip::FreeMembers() {
  hook_.Remove(WindowProcThunk);  // before the thunk goes: no window may call it afterwards
  // Detach releases the memory DC and clears every setting and tab; the thunk fields are cleared
  // only after that.
  Detach();
  WindowProcThunk = {};
  WindowProcAddress = 0;
}

// The thunk passes a pointer to the object pointer; dereferencing it reaches the instance whose
// WindowProc handles the message.
LRESULT CALLBACK SkinTabStrip::WindowProcEntry(SkinTabStrip* const* self, HWND hwnd, UINT msg, WPARAM wp,
                                               LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

void SkinTabStrip::Attach(HWND window, int itemWidth, int highlightStyle, int frameStyle, int selectionMode,
                          qm::Colour highlightColour, int highlightAlpha, qm::Colour backColour) {
  if (!IsWindow(window)) return;
  if (window_ && IsWindow(window_)) return;  // attached: a second hook would call itself
  // Detached from a window that lives on: its old hook (which only passes messages on) goes
  // first; when a later subclass sits above it, the old thunk stays behind and a new one is built.
  if (hook_.Window()) {
    hook_.Remove(WindowProcThunk);
    // If Remove left the thunk empty, Init builds a fresh one (and sets fullRepaint_) before
    // Install below needs it.
    if (WindowProcThunk.Empty()) Init();
  }
  window_ = window;
  itemWidth_ = itemWidth;
  highlightStyle_ = highlightStyle;
  frameStyle_ = frameStyle;
  selectionMode_ = selectionMode;
  highlightColour_ = highlightColour;
  highlightAlpha_ = highlightAlpha;
  backColour_ = backColour;
  originX_ = originY_ = 0;
  // The margin is not a parameter; every attach resets it to 2 pixels.
  margin_ = 2;
  RECT client{};
  GetClientRect(window, &client);
  // A client rectangle's top is 0, so bottom is the height used by the tab rectangles and the
  // frame.
  clientHeight_ = client.bottom;
  // The first paint after a new attach rebuilds the picture (a detached strip has none).
  fullRepaint_ = 1;
  // Tabs added before the attach take this window's geometry.
  if (!items_.empty()) Layout();
  // Installed last, so the first message the procedure handles already sees every field set.
  hook_.Install(window, WindowProcThunk);
}

// The new tab's number is its place after the append; its rectangle uses the current geometry,
// which is all zeros before any attach (Attach lays it out again).
void SkinTabStrip::AddItem(const qm::Text& text, const qm::ByteBuffer& picture, qm::Colour textColour) {
  TabStripItem item;
  item.Text = text;
  item.Picture = picture;
  item.TextColour = textColour;
  item.Index = ItemCount() + 1;
  item.Rect = TabStripItemRect(item.Index, margin_, originX_, originY_, itemWidth_, clientHeight_);
  items_.push_back(std::move(item));
  contentWidth_ = TabStripContentWidth(ItemCount(), margin_, itemWidth_);
  // Only in selection mode does the first tab start selected, so GetSelected reports 1 before any
  // click; later tabs are not touched.
  if (ItemCount() == 1 && selectionMode_) {
    selectedItem_ = 1;
    items_[0].Selected = 1;
  }
}

bool SkinTabStrip::RemoveItem(int index) {
  if (!Valid(index)) return false;
  // A removed hot tab also forgets lastHotItem_, so the next mouse move over any tab lights it
  // again.
  if (index == hotItem_) hotItem_ = lastHotItem_ = 0;
  if (index == lastHotItem_) lastHotItem_ = 0;
  if (index == selectedItem_) selectedItem_ = 0;
  // The tabs behind move up one place, and the numbers that name them with them.
  if (hotItem_ > index) --hotItem_;
  if (lastHotItem_ > index) --lastHotItem_;
  // Removing tab 2 of 4 while tab 4 is selected makes selectedItem_ 3, which is the same tab after
  // the erase.
  if (selectedItem_ > index) --selectedItem_;
  // Tab numbers are 1-based and the vector is 0-based, hence index - 1.
  items_.erase(items_.begin() + (index - 1));
  // Renumbers the remaining tabs and moves their rectangles left.
  Layout();
  // Sets fullRepaint_ so the next WM_PAINT rebuilds the picture instead of copying one that still
  // shows the removed tab.
  Invalidate();
  return true;
}

int SkinTabStrip::Layout() {
  for (int i = 1; i <= ItemCount(); ++i) {
    TabStripItem& item = Item(i);
    item.Index = i;
    item.Rect = TabStripItemRect(i, margin_, originX_, originY_, itemWidth_, clientHeight_);
  }
  contentWidth_ = TabStripContentWidth(ItemCount(), margin_, itemWidth_);
  return ItemCount();
}

// WM_PAINT calls this only while fullRepaint_ is clear, which Paint leaves after building
// memoryDc_; the copy covers the whole client area.
void SkinTabStrip::Blit(HDC) {
  if (!window_) return;
  RECT client{};
  GetClientRect(window_, &client);
  HDC dc = GetDC(window_);
  BitBlt(dc, 0, 0, client.right, client.bottom, memoryDc_, 0, 0, SRCCOPY);
  ReleaseDC(window_, dc);
}

// A failed snapshot still yields a plain DC of the rectangle's size to draw on.
HDC SkinTabStrip::Background(const RECT& rect) const {
  HDC dc = SnapshotBackground(window_, rect);
  return dc ? dc : PlainBackground(rect.right - rect.left, rect.bottom - rect.top);
}

void SkinTabStrip::Paint(HDC dc) {
  if (!window_) return;
  // The previous picture goes first; each Paint starts from a fresh snapshot of the whole client
  // area.
  ReleaseMemoryDc(memoryDc_);
  RECT client{};
  GetClientRect(window_, &client);
  memoryDc_ = Background(client);
  {
    graphics::Graphics g;
    g.FromHDC(memoryDc_);
    // A zero back colour means no fill, leaving the snapshot visible.
    if (backColour_ != 0) g.Clear(ColorRefToArgb(backColour_, 255));
    // Frame style 1 draws no frame at all.
    if (frameStyle_ != 1) PaintFrame(g);
    // With inPaint 1, each tab draws straight into memoryDc_ at its own client rectangle.
    for (int i = 1; i <= ItemCount(); ++i) DrawItem(i, g, 1);
    g.Flush(1);
  }
  // A DC from BeginPaint is used as given and not released here; otherwise a window DC is fetched
  // and released.
  HDC target = dc ? dc : GetDC(window_);
  BitBlt(target, 0, 0, client.right, client.bottom, memoryDc_, 0, 0, SRCCOPY);
  if (!dc) ReleaseDC(window_, target);
  // Cleared last, so later paints only copy until Invalidate, WM_SIZE or a new Attach sets it
  // again.
  fullRepaint_ = 0;
}

void SkinTabStrip::PaintFrame(graphics::Graphics& g) {
  // The frame spans contentWidth_ rather than the client width, so it wraps just the tabs: three
  // tabs of 60 with margin 2 give a 190-pixel frame.
  const int x = originX_, y = originY_, w = contentWidth_, h = clientHeight_;
  // Outer and inner outline: rounded, rounded at the top only, or none at all.
  auto outline = [&](int ox, int oy, int ow, int oh, graphics::Argb colour) {
    graphics::GraphicsPath path;
    path.Create();
    // Styles other than 2 and 3 leave the path empty, so those outlines stroke nothing.
    if (frameStyle_ == 3)
      AddRoundRectPath(path, F(ox), F(oy), F(ow), F(oh), 5);
    else if (frameStyle_ == 2)
      AddTopGlossPath(path, ox, oy, ow, oh, 5);
    StrokePath(g, path, colour);
  };
  // A dark outer outline, then a light one 1 pixel inside it.
  outline(x, y, w - 1, h - 1, Black(40));
  outline(x + 1, y + 1, w - 3, h - 3, White(130));
  // A gloss fading from translucent white at the top to clear at the bottom of the inner area.
  FillGradient(g, RoundRectPath(F(x + 2), F(y + 1), F(w - 4), F(h - 4), 3), F(x + 2), F(y + 1), F(x + 2),
               F(y + 1 + h - 4), White(120), White(0));
  // Separators stand before every tab but the first. For width 60, tab 2's separator is at
  // originX_ + 63, with its light twin at 64, both in the gap between 62 and 65.
  for (int i = 2; i <= ItemCount(); ++i) {
    float sx = F(originX_ + (i - 1) * itemWidth_ + (i - 1) * kTabSpacing);
    float top = F(y + margin_ + 5), bottom = F(y + margin_ + h - 8);
    StrokeLine(g, Black(60), sx, top, sx, bottom);
    StrokeLine(g, White(100), sx + 1, top, sx + 1, bottom);
  }
}

void SkinTabStrip::DrawItem(int index, graphics::Graphics& g, int inPaint) {
  if (!Valid(index) || !window_) return;
  const TabStripItem& item = Item(index);
  const RECT rect = item.Rect;
  int l = rect.left, t = rect.top;
  const int w = rect.right - rect.left, h = rect.bottom - rect.top;
  ScopedMemoryDc tabDc;
  // Standalone, the tab is drawn at 0,0 into a snapshot of its own rectangle, so l and t drop to 0
  // while rect keeps the client position for the copies below.
  if (!inPaint) {
    tabDc = ScopedMemoryDc(Background(rect));
    g.FromHDC(tabDc.Get());
    if (backColour_ != 0) g.Clear(ColorRefToArgb(backColour_, 255));
    l = t = 0;
    // The strip's gloss, which the snapshot under the tab does not hold.
    if (frameStyle_ != 1) {
      graphics::LinearGradientBrush gloss;
      // The gloss spans the tab's full height, standing in for the strip's frame gloss.
      gloss.Create(graphics::PointF{0, 0}, graphics::PointF{0, F(h)}, White(120), White(0));
      g.FillRectangle(gloss, 0, 0, F(w), F(h));
    }
  }
  // The highlight goes first so that the picture and text lie above it.
  DrawHighlight(index, g, F(l), F(t), F(w), F(h));
  DrawPictureAndText(item, g, F(l), F(t), F(w), F(h));
  // In paint, the caller flushes and copies the whole picture.
  if (inPaint) return;
  g.Flush(1);
  // In push-button mode the strip's picture keeps the look of the last full paint.
  if (selectionMode_ && memoryDc_) BitBlt(memoryDc_, rect.left, rect.top, w, h, tabDc.Get(), 0, 0, SRCCOPY);
  // The finished tab goes to the screen at its client rectangle.
  HDC dc = GetDC(window_);
  BitBlt(dc, rect.left, rect.top, w, h, tabDc.Get(), 0, 0, SRCCOPY);
  ReleaseDC(window_, dc);
  g.Delete();  // before its DC goes
}

// In selection mode, a hot or selected tab gets the style's highlight. Otherwise a pressed tab in
// style 1 gets the inverted button, and a hot tab gets the style's highlight; pressed wins over
// hot.
void SkinTabStrip::DrawHighlight(int index, graphics::Graphics& g, float l, float t, float w, float h) {
  const TabStripItem& item = Item(index);
  const graphics::Argb colour = ColorRefToArgb(highlightColour_, highlightAlpha_);
  const graphics::Argb white = White(highlightAlpha_);
  const RECT r{I(l), I(t), I(l + w), I(t + h)};
  auto button = [&](graphics::Argb from, graphics::Argb to, float gradientLength, float outlineHeight) {
    // The gradient runs from `from` at the top down over gradientLength; the outline height is
    // given separately.
    FillGradient(g, RoundRectPath(l + 2, t + 2, w - 4, h - 4, 2), l + 2, t + 2, l + 2, t + 2 + gradientLength, from, to);
    StrokePath(g, RoundRectPath(l + 1, t + 1, w - 3, outlineHeight, 5), Black(50));
  };
  auto styled = [&](float gradientLength, float outlineHeight) {
    if (highlightStyle_ == 1)
      button(white, colour, gradientLength, outlineHeight);
    else if (highlightStyle_ == 3)
      DrawTabHighlight(r, g, 1);
    else
      DrawGlowHighlight(r, g, 1);
  };
  if (selectionMode_) {
    // A 24-pixel-high tab gets a gradient 19.95 pixels long and an outline 21 high.
    if (item.Hot || item.Selected) styled((h - 3) * 0.95f, h - 3);
  } else if (item.Pressed && highlightStyle_ == 1) {
    button(colour, white, h - 4, h - 3);  // the hot gradient upside down
  } else if (item.Hot) {
    // A hot tab outside selection mode: a gradient of h - 4 and an outline of h - 2.
    styled(h - 4, h - 2);
  }
}

// Without a picture, the text is centred across the tab. With one, the picture sits 1 pixel in
// from the left, centred vertically, and the text starts 2 pixels after it, left-aligned.
void SkinTabStrip::DrawPictureAndText(const TabStripItem& item, graphics::Graphics& g, float l, float t, float w,
                                      float h) {
  graphics::Font font;
  MakeSkinFont(font, "宋体", F(kTextSize), 0, 2);
  graphics::StringFormat format;
  format.Create(0, 0);
  // Inverted text takes the complement of SkinBaseColour in the low 24 bits, for every tab alike;
  // a base of 0x202020 gives 0xDFDFDF.
  qm::Colour textColour = invertText_ ? (~SkinBaseColour & 0xFFFFFF) : item.TextColour;
  graphics::SolidBrush brush;
  brush.Create(ColorRefToArgb(textColour, 255));
  // This centres a 12-pixel line: a tab 24 high puts the text top at t + 6.
  const float textTop = t + (h - F(kTextSize)) / 2;
  if (item.Picture.empty()) {
    format.SetAlignment(1);
    g.DrawString(item.Text, font, brush, graphics::RectF{l, textTop, w, h}, &format);
    return;
  }
  graphics::Image picture;
  float pw = 0, ph = 0;
  // A picture that fails to decode leaves pw at 0, so the text starts 2 pixels in.
  if (picture.FromMemory(item.Picture)) {
    pw = F(picture.GetWidth());
    ph = F(picture.GetHeight());
    g.DrawImage(picture, l + 1, t + (h - ph) / 2);
    picture.Dispose();
  }
  format.SetAlignment(0);
  g.DrawString(item.Text, font, brush, graphics::RectF{l + pw + 2, textTop, w - pw - 2, h}, &format);
}

void SkinTabStrip::DrawTabHighlight(const RECT& r, graphics::Graphics& g, int) {
  // As tall as the strip, whatever the rectangle's own height.
  const int x = r.left, y = r.top, w = r.right - r.left, h = clientHeight_;
  graphics::GraphicsPath path;
  path.Create();
  // Inset by 1 pixel at the left, right and top, and 8 pixels shorter than the strip; the int
  // parameter is not used.
  AddTopGlossPath(path, x + 1, y + 1, w - 2, h - 8, 5);
  graphics::SolidBrush fill;
  fill.Create(ColorRefToArgb(highlightColour_, highlightAlpha_));
  g.FillPath(fill, path);
  StrokePath(g, path, Black(80));
}

// With inPaint 0, g is bound to a fresh window DC, and both are released at the end; in paint, it
// draws through g as already bound.
void SkinTabStrip::DrawGlowHighlight(const RECT& r, graphics::Graphics& g, int inPaint) {
  const float l = F(r.left), t = F(r.top), rt = F(r.right), b = F(r.bottom);
  const float w = rt - l, h = b - t;
  HDC windowDc = nullptr;
  if (!inPaint) {
    if (!window_) return;
    windowDc = GetDC(window_);
    g.FromHDC(windowDc);
  }
  // The clip keeps the ellipses, which reach beyond the rectangle, inside the tab.
  g.SetClipRect(l, t, w, h);
  // A light from the centre of an edge: an ellipse shaded from the colour to clear white.
  auto glow = [&](float ey, float eh, float cy) {
    graphics::GraphicsPath path;
    path.Create();
    path.AddEllipse(l, ey, w, eh);
    graphics::PathGradientBrush brush;
    brush.FromPath(path);
    brush.SetCenterPoint(graphics::PointF{l + w / 2, cy});
    brush.SetCenterColor(ColorRefToArgb(highlightColour_, 255));
    std::array<graphics::Argb, 1> surround{White(0)};
    brush.SetSurroundColors(surround);
    g.FillPath(brush, path);
  };
  // A 2-pixel line brightest in its middle.
  auto line = [&](float y, int fromAlpha, int toAlpha) {
    graphics::GraphicsPath path;
    path.Create();
    path.AddLine(l, y, rt, y);
    graphics::LinearGradientBrush brush;
    brush.Create(graphics::PointF{l, y}, graphics::PointF{rt, y}, ColorRefToArgb(highlightColour_, fromAlpha),
                 White(toAlpha));
    brush.SetBlendTriangularShape(0.5f, 0.6f);
    graphics::Pen pen;
    pen.CreateFromBrush(brush, 2.0f);
    g.DrawPath(pen, path);
  };
  // The upper glow is lit at the top edge. With t 2 and h 20, its ellipse runs from -8 to 24.
  glow(t - 0.5f * h, 1.6f * h, t);
  line(t, 20, 250);
  // The lower glow's ellipse runs from mid-height to half a height below, lit at the bottom edge.
  glow(t + 0.5f * h, h, b);
  // The bottom line sits 1 pixel above b and fades in from fully clear colour.
  line(b - 1, 0, 200);
  g.ResetClip();
  if (!inPaint) {
    g.Delete();
    ReleaseDC(window_, windowDc);
  }
}

// DrawItem binds this fresh Graphics to the tab's snapshot for one standalone redraw.
void SkinTabStrip::Redraw(int index) {
  if (!Valid(index)) return;
  graphics::Graphics g;
  DrawItem(index, g, 0);
  g.Delete();
}

void SkinTabStrip::ClearHot(int keep) {
  // Normally only the last hot tab carries the flag; after a full repaint request (which
  // forgets the last hot tab) an earlier one may still show hot.
  for (int i = 1; i <= ItemCount(); ++i)
    if (i != keep && Item(i).Hot) {
      Item(i).Hot = 0;
      Redraw(i);
    }
}

// Only tabs that were pressed are redrawn.
void SkinTabStrip::ClearPressed() {
  for (int i = 1; i <= ItemCount(); ++i)
    if (Item(i).Pressed) {
      Item(i).Pressed = 0;
      Redraw(i);
    }
}

// The flag is set before the equality check, so selecting the current tab again only re-marks it,
// with no redraw and no callback.
void SkinTabStrip::Select(int index) {
  if (!selectionMode_ || !Valid(index)) return;
  Item(index).Selected = 1;
  if (index == selectedItem_) return;
  if (Valid(selectedItem_)) {
    Item(selectedItem_).Selected = 0;
    Redraw(selectedItem_);
  }
  Redraw(index);
  // The callback hears the new index, the same report a click gives.
  selectedItem_ = index;
  if (clickCallback_) InvokeSkinCallback(clickCallback_, {index});
}

// Reads the flags rather than selectedItem_; the first match in order is the lowest number.
int SkinTabStrip::GetSelected() const {
  if (!selectionMode_) return 0;
  for (const TabStripItem& item : items_)
    if (item.Selected) return item.Index;
  return 0;
}

int SkinTabStrip::HitTest(LPARAM point) const {
  // Going through short keeps positions left of or above the window negative: a low word of 0xFFFB
  // gives -5.
  const int x = static_cast<short>(LowWord(static_cast<std::uint32_t>(point)));
  const int y = static_cast<short>(HighWord(static_cast<std::uint32_t>(point)));
  for (const TabStripItem& item : items_) {
    const RECT& r = item.Rect;
    if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return item.Index;
  }
  return 0;
}

void SkinTabStrip::SetClickCallback(qm::SkinCallback callback) { clickCallback_ = callback; }

// Forgetting lastHotItem_ lets the next mouse move light the hot tab again after the rebuild;
// FALSE keeps the background from being erased.
void SkinTabStrip::Invalidate() {
  if (!window_) return;
  fullRepaint_ = 1;
  lastHotItem_ = 0;
  InvalidateRect(window_, nullptr, FALSE);
}

// The alpha applies to the highlight colour and its white gradients.
void SkinTabStrip::SetAlpha(int alpha) {
  highlightAlpha_ = alpha;
  Invalidate();
}

RECT SkinTabStrip::GetItemRect(int index) const {
  if (!Valid(index)) return RECT{0, 0, 0, 0};
  return items_[static_cast<std::size_t>(index - 1)].Rect;
}

void SkinTabStrip::SetInvertColour(int flag) { invertText_ = flag; }

void SkinTabStrip::Detach() {
  // The window procedure has released the picture already when the window is going; a strip
  // detached from a live window must not leave it behind either.
  ReleaseMemoryDc(memoryDc_);
  window_ = nullptr;
  frameStyle_ = itemWidth_ = 0;
  items_.clear();
  originX_ = originY_ = contentWidth_ = clientHeight_ = margin_ = 0;
  lastHotItem_ = selectedItem_ = hotItem_ = 0;
  // A reattached strip reports nothing until SetClickCallback is called again.
  clickCallback_ = nullptr;
  memoryDc_ = nullptr;
  fullRepaint_ = selectionMode_ = 0;
  highlightColour_ = 0;
  highlightAlpha_ = 0;
  backColour_ = 0;
  highlightStyle_ = invertText_ = 0;
}

// Every message ends at hook_.PassOn, so the previous procedure still runs. The exceptions are
// WM_ERASEBKGND, which returns 1, and WM_PAINT, which returns through DefWindowProcA.
LRESULT SkinTabStrip::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // The picture goes first, then the message reaches the previous procedure, then the hook forgets
  // its window, and only then does the strip detach.
  if (msg == WM_NCDESTROY) {
    if (hwnd == window_) ReleaseMemoryDc(memoryDc_);
    memoryDc_ = nullptr;
    LRESULT result = hook_.PassOn(hwnd, msg, wp, lp);
    hook_.Forget();
    if (hwnd == window_) Detach();
    return result;
  }
  if (!window_) return hook_.PassOn(hwnd, msg, wp, lp);  // detached: the chain only passes through
  switch (msg) {
    // A move changes what the snapshot under the window shows, so the whole picture is rebuilt.
    case WM_MOVE:
      Paint();
      break;
    case WM_ERASEBKGND:
      // Returning 1 reports the background as erased, so the window is not cleared before the
      // picture is copied.
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (fullRepaint_)
        Paint(dc);
      else
        Blit(dc);
      EndPaint(hwnd, &ps);
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    case WM_MOUSEMOVE: {
      // Leave tracking is requested on every move, so WM_MOUSELEAVE arrives once the pointer
      // leaves the client area.
      TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
      TrackMouseEvent(&track);
      hotItem_ = HitTest(lp);
      // Only a change of hot tab redraws. Moving within tab 2 after it turned hot does nothing;
      // moving on to tab 3 clears tab 2 through ClearHot and lights tab 3.
      if (hotItem_ > 0 && hotItem_ != lastHotItem_) {
        ClearHot(hotItem_);
        Item(hotItem_).Hot = 1;
        Redraw(hotItem_);
        lastHotItem_ = hotItem_;
      } else if (hotItem_ == 0) {
        ClearHot(0);
        lastHotItem_ = 0;
      }
      break;
    }
    case WM_MOUSELEAVE:
      ReleaseCapture();
      ClearHot(0);
      lastHotItem_ = 0;
      // Released outside, the button-up never comes here: no tab stays pressed.
      ClearPressed();
      break;
    case WM_SIZE:
      // The next WM_PAINT rebuilds the picture at the new size.
      fullRepaint_ = 1;
      lastHotItem_ = 0;
      break;
    case WM_LBUTTONDOWN: {
      // hotItem_ comes from the last mouse move; a number outside 1..count counts as no tab.
      const int hot = Valid(hotItem_) ? hotItem_ : 0;
      if (selectionMode_) {
        // Pressing the already selected tab changes nothing but is still reported below.
        if (hot > 0 && hot != selectedItem_) {
          if (Valid(selectedItem_)) {
            Item(selectedItem_).Selected = 0;
            Redraw(selectedItem_);
          }
          Item(hot).Selected = 1;
          Redraw(hot);
          selectedItem_ = hot;
        }
      } else if (hot > 0) {
        // The tab shows pressed until the button comes up or the pointer leaves.
        Item(hot).Pressed = 1;
        Redraw(hot);
      }
      // Every press is reported, with 0 when the pointer is over no tab and also when the
      // selection did not change.
      if (clickCallback_) InvokeSkinCallback(clickCallback_, {hot});
      break;
    }
    case WM_LBUTTONUP:
      // Every pressed tab, also one the pointer moved away from while the button was down.
      ClearPressed();
      break;
  }
  return hook_.PassOn(hwnd, msg, wp, lp);
}

}  // namespace skin
