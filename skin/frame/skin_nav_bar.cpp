/*
 * Draws a navigation bar over a host window that it subclasses. Items are laid out in a row or a
 * column and hit-tested on mouse messages. They are painted into a memory DC whose ground is
 * copied from the skin behind the host, and that picture is then copied to the window. Items can
 * be toggles or, in pages mode, pages that show one docked page window at a time, and an item can
 * carry an arrow zone reported through its own callback. The hot item fades in and the last one
 * fades out on a timer. Attach comes before AddItem; WindowProc, reached through WindowProcThunk,
 * handles painting, timers and the mouse and passes messages on.
 */
#include "skin/frame/skin_nav_bar.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/path_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/frame/frame_painting.h"
#include "skin/frame/make_child_window.h"
#include "skin/frame/skin_callback.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_util.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr qm::Colour kBlack = 0x000000;
constexpr qm::Colour kWhite = 0xFFFFFF;
// Corner size of every rounded path drawn here.
constexpr int kCorner = 5;
// Numeric values of the GDI+ enums SmoothingModeAntiAlias and UnitPixel, passed where the wrappers
// take plain ints.
constexpr int kSmoothingAntiAlias = 4;
constexpr int kUnitPixel = 2;

float F(int v) { return static_cast<float>(v); }
int I(float v) { return static_cast<int>(v); }  // toward zero

graphics::Argb Black(int alpha) { return ColorRefToArgb(kBlack, alpha); }
graphics::Argb White(int alpha) { return ColorRefToArgb(kWhite, alpha); }

// The words are read as signed shorts, as mouse messages pack them, so points left of or above the
// client area give negative coordinates.
int PointX(LPARAM point) { return static_cast<short>(LowWord(static_cast<std::uint32_t>(point))); }
int PointY(LPARAM point) { return static_cast<short>(HighWord(static_cast<std::uint32_t>(point))); }

RECT IntegerRect(const graphics::RectF& r) { return RECT{I(r.X), I(r.Y), I(r.X + r.Width), I(r.Y + r.Height)}; }

// The host's handle doubles as its timer id, so each host has a single fade timer.
UINT_PTR TimerId(HWND host) { return reinterpret_cast<UINT_PTR>(host); }

// The step size is the integer quotient, so with 100 and 6 the fade-in climbs 16, 32, ..., 96 and
// never reaches 100 exactly; the fade-out falls to 4.
int FadeInAlpha(int step) { return kNavBarHotAlpha / kNavBarFadeSteps * step; }
int FadeOutAlpha(int step) { return kNavBarHotAlpha - kNavBarHotAlpha / kNavBarFadeSteps * step; }

graphics::GraphicsPath RoundRect(float x, float y, float w, float h) { return RoundRectPath(x, y, w, h, kCorner); }

graphics::GraphicsPath TopGloss(int x, int y, int w, int h) {
  graphics::GraphicsPath path;
  path.Create();
  AddTopGlossPath(path, x, y, w, h, kCorner);
  return path;
}

// Fills along the line from (x, y1) down to (x, y2).
void FillDown(graphics::Graphics& g, const graphics::GraphicsPath& path, float x, float y1, float y2,
              graphics::Argb from, graphics::Argb to) {
  FillGradient(g, path, x, y1, x, y2, from, to);
}

// A vertical line shaded from `from` at its top to `to` at its bottom.
void ShadedLine(graphics::Graphics& g, float x, float y1, float y2, graphics::Argb from, graphics::Argb to) {
  graphics::LinearGradientBrush brush;
  brush.Create(graphics::PointF{x, y1}, graphics::PointF{x, y2}, from, to);
  graphics::Pen pen;
  pen.CreateFromBrush(brush, 1);
  g.DrawLine(pen, x, y1, x, y2);
}

// The drop-down arrow: a dark grey triangle pointing down, 7 x 5, grey levels of its opaque
// pixels (0: transparent).
constexpr int kArrowWidth = 7;
constexpr int kArrowHeight = 5;
constexpr std::array<std::array<std::uint8_t, kArrowWidth>, kArrowHeight> kArrowGrey{{
    {102, 51, 51, 51, 51, 51, 87},
    {0, 66, 60, 51, 61, 63, 0},
    {0, 0, 60, 51, 61, 0, 0},
    {0, 0, 0, 65, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0},
}};

// Each pixel gets an ARGB value: opaque with the grey in R, G and B, or 0 (fully transparent)
// where the table holds 0.
bool MakeArrowPicture(graphics::Bitmap& picture) {
  if (!picture.Create(kArrowWidth, kArrowHeight)) return false;
  for (int y = 0; y < kArrowHeight; ++y)
    for (int x = 0; x < kArrowWidth; ++x) {
      std::uint32_t grey = kArrowGrey[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
      picture.SetPixel(x, y, grey ? (0xFF000000u | grey << 16 | grey << 8 | grey) : 0u);
    }
  return true;
}

// A docked-children list's empty placeholder gives way to the first real entry.
template <class List>
void AppendDocked(List& list, const DockedChild& docked) {
  // A list whose only entry has no window counts as empty, and that entry is overwritten.
  if (list.Count() == 1 && list[1].Window == nullptr)
    list[1] = docked;
  else
    list.Append(docked);
}

}  // namespace

// Orientation 0 places items left to right and 1 top to bottom, each kNavBarItemSpacing after the
// previous item, with the other coordinate left at 0. For example, a previous item at X 0 with
// width 60 puts the next at 60 plus the spacing. Any other orientation gives an empty rectangle.
graphics::RectF PlaceNavBarItem(const graphics::RectF* previous, int orientation, float width, float height) {
  graphics::RectF r;
  if (orientation == 0)
    r.X = previous ? previous->X + previous->Width + kNavBarItemSpacing : 0;
  else if (orientation == 1)
    r.Y = previous ? previous->Y + previous->Height + kNavBarItemSpacing : 0;
  else
    return r;  // neither seen nor hit
  r.Width = width;
  r.Height = height;
  return r;
}

// X must fall strictly inside while Y may touch the edges, e.g. for X 0 width 60 the points x 0
// and x 60 miss. The first match wins and is returned as a 1-based position, 0 for none.
int NavBarHitTest(const std::vector<graphics::RectF>& rects, int x, int y) {
  const float fx = F(x), fy = F(y);
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const graphics::RectF& r = rects[i];
    if (r.X < fx && fx < r.X + r.Width && r.Y <= fy && fy <= r.Y + r.Height) return static_cast<int>(i + 1);
  }
  return 0;
}

// The arrow zone runs from ArrowOffset past the item's left edge to its right edge, both
// exclusive; the top is exclusive and the bottom inclusive.
bool InNavBarArrowZone(const graphics::RectF& r, int arrowOffset, int x, int y) {
  const float fx = F(x), fy = F(y);
  return r.X + F(arrowOffset) < fx && fx < r.X + r.Width && r.Y < fy && fy <= r.Y + r.Height;
}

SkinNavBar::SkinNavBar() { Init(); }
SkinNavBar::~SkinNavBar() { FreeMembers(); }

// 4 matches WindowProcEntry's parameters after self.
void SkinNavBar::Init() { WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4); }

void SkinNavBar::FreeMembers() {
  // Only a host that still exists has a timer to kill.
  if (window_ && IsWindow(window_)) KillFadeTimer();
  hook_.Remove(WindowProcThunk);  // before the thunk goes: no window may call it afterwards
  ReleaseMemoryDc(memoryDc_);
  memoryDc_ = nullptr;
  window_ = nullptr;
  items_.clear();
  separators_.clear();
  itemRects_.clear();
  fontFace_.clear();
  fadeIn_ = fadeOut_ = {};
  WindowProcThunk = {};
}

LRESULT CALLBACK SkinNavBar::WindowProcEntry(SkinNavBar* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

void SkinNavBar::KillFadeTimer() { KillTimer(window_, TimerId(window_)); }

void SkinNavBar::Attach(HWND window, int itemWidth, int itemHeight, qm::Colour plainTextColour, qm::Colour backColour,
                        int pagesMode, int orientation) {
  if (!IsWindow(window)) return;
  if (window_ && IsWindow(window_)) return;  // attached: a second hook would call itself
  // Cleared while its host lives on: the old hook (which only passes messages on) goes first;
  // when a later subclass sits above it, that thunk stays behind and a new one is built.
  if (hook_.Window()) {
    hook_.Remove(WindowProcThunk);
    if (WindowProcThunk.Empty()) Init();
  }
  // Clear resets items, layout, hover, fades and the select callback; the arrow callback and the
  // invert setting keep their values.
  Clear();
  window_ = window;
  // The tips of an earlier host have no owner any more.
  if (tooltip_.Window && IsWindow(tooltip_.Window)) DestroyWindow(tooltip_.Window);
  tooltip_.Create(window);
  RECT client{};
  GetClientRect(window, &client);
  clientWidth_ = client.right - client.left;
  clientHeight_ = client.bottom - client.top;
  // Fixed default font face and size, which SetFont can replace.
  fontFace_ = "宋体";
  fontSize_ = 12;
  itemWidth_ = itemWidth;
  itemHeight_ = itemHeight;
  plainTextColour_ = plainTextColour;
  backColour_ = backColour;
  pagesMode_ = pagesMode;
  orientation_ = orientation;
  arrowZoneWidth_ = kNavBarArrowZoneWidth;
  // The hook goes in only after all state is ready, so the first message routed to WindowProc
  // finds the bar set up.
  hook_.Install(window, WindowProcThunk);
  // A host that has painted itself already shows the bar at its next paint.
  InvalidateRect(window, nullptr, FALSE);
}

void SkinNavBar::AddItem(const qm::ByteBuffer& picture, const qm::Text& caption, const NavBarItemOptions& options) {
  NavBarItem item;
  item.Picture = picture;
  item.Caption = caption;
  item.TipText = options.TipText;
  item.Style = options.Style;
  item.HasArrow = options.HasArrow;
  // In pages mode no item is a toggle and each keeps its given checked state; otherwise the
  // checked state is kept only for toggles.
  item.Toggle = pagesMode_ ? 0 : options.Toggle;
  item.Checked = (pagesMode_ || options.Toggle) ? options.Checked : 0;

  // A page window is docked only in pages mode, on a horizontal bar that is attached; otherwise
  // the item gets no page.
  if (options.PageWindow && pagesMode_ && orientation_ == 0 && window_) {
    item.PageWindow = options.PageWindow;
    DockPageWindow(options.PageWindow);
    if (item.Checked) ShowWindow(options.PageWindow, SW_SHOWNA);
  }

  items_.push_back(std::move(item));
  const int n = ItemCount();
  const graphics::RectF* previous = n > 1 ? &itemRects_.back() : nullptr;
  // Width and height default to the item size given at attach.
  itemRects_.push_back(PlaceNavBarItem(previous, orientation_, options.Width.value_or(F(itemWidth_)),
                                       options.Height.value_or(F(itemHeight_))));
  NavBarItem& added = Item(n);
  const graphics::RectF& rect = ItemRectF(n);

  if (pagesMode_ && options.Checked) {
    for (NavBarItem& other : items_) other.Checked = 0;
    added.Checked = 1;
    // The page on show gives way to the new one: one page at a time.
    if (Valid(shownPage_) && shownPage_ != n && Item(shownPage_).PageWindow &&
        Item(shownPage_).PageWindow != added.PageWindow)
      ShowWindow(Item(shownPage_).PageWindow, SW_HIDE);
    shownPage_ = n;
  }
  if (options.HasArrow) {
    // The arrow zone sits at the right end: offset = width − zone width − 2, truncated, e.g. width
    // 80 with zone 16 gives 62.
    added.ArrowOffset = I(rect.Width - F(arrowZoneWidth_) - 2);
    added.ArrowWidth = arrowZoneWidth_;
  }
  // Tool ids are item positions, and items without a tip get no tool.
  if (!added.TipText.empty()) tooltip_.AddTool(IntegerRect(rect), added.TipText, static_cast<UINT>(n));
}

void SkinNavBar::DockPageWindow(HWND page) {
  HWND parent = GetParent(window_);
  MakeChildWindow(page, parent);
  // When the bar's parent is not itself skinned, it must be a panel of a skinned ancestor;
  // otherwise the page is made a child but not laid out.
  int skinId = FindSkinWindow(parent);
  int panel = 0;
  if (!skinId) {
    skinId = FindSkinAncestor(parent);
    panel = skinId ? FindPanel(skinId, parent) : 0;
    if (!panel) return;  // no skinned owner to lay the page out
  }
  SkinWindowRecord* owner = SkinRecord(skinId);
  if (!owner) return;
  const RECT bar = RectInParentClient(window_);
  RECT size{};
  GetClientRect(parent, &size);
  // The docking entry keeps the bar's bottom as the page's top.
  const DockedChild docked{page, bar.bottom};
  if (panel) {
    AppendDocked(owner->Panels[static_cast<std::size_t>(panel)].DockedChildren, docked);
    // Inside a panel the page is placed now, 2 pixels in from the left, right and bottom edges,
    // just below the bar; e.g. a parent of 300x200 with the bar bottom at 40 gives (2,40) with
    // size 296x158.
    MoveWindow(page, 2, bar.bottom, size.right - 4, size.bottom - bar.bottom - 2, FALSE);
  } else {
    AppendDocked(owner->DockedChildren, docked);  // the frame's docking layout places it
  }
}

// A separator is drawn after the item at that position; positions with no item are skipped when
// drawing.
void SkinNavBar::AddSeparator(int position) { separators_.push_back(position); }

bool SkinNavBar::RemoveItem(int position) {
  if (!Valid(position)) return false;
  const int oldCount = ItemCount();
  // Positions that name items: the removed item's become 0, those behind it move down with
  // their items.
  auto follow = [position](int& value) {
    if (value == position)
      value = 0;
    else if (value > position)
      --value;
  };
  if (hotItem_ == position) lastHotItem_ = 0;
  follow(hotItem_);
  follow(lastHotItem_);
  follow(shownPage_);
  for (NavBarFade* fade : {&fadeIn_, &fadeOut_}) {
    follow(fade->Item);
    // A fade whose item is gone is reset entirely, step included.
    if (!fade->Item) *fade = {};
  }
  // Tools are named by position: every item behind the removed one gets its tool again at its
  // new position, so an item whose new position had no tool keeps its tip.
  for (int n = position; n <= oldCount; ++n) tooltip_.DeleteTool(static_cast<UINT>(n));
  items_.erase(items_.begin() + (position - 1));
  itemRects_.erase(itemRects_.begin() + (position - 1));
  const int count = ItemCount();
  // Separators are not renumbered; those at or past the new count are dropped, so with 3 items
  // left a separator at 3 goes.
  std::erase_if(separators_, [count](int s) { return s >= count; });
  // The remaining rectangles close the gap before the tools are re-added with their new
  // rectangles.
  Layout();
  for (int n = position; n <= count; ++n)
    if (!Item(n).TipText.empty()) tooltip_.AddTool(IntegerRect(ItemRectF(n)), Item(n).TipText, static_cast<UINT>(n));
  Invalidate();
  return true;
}

void SkinNavBar::Layout() {
  if (orientation_ != 0 && orientation_ != 1) return;  // the rectangles stay as they are
  for (int n = 1; n <= static_cast<int>(itemRects_.size()); ++n) {
    graphics::RectF& r = itemRects_[static_cast<std::size_t>(n - 1)];
    // Each item keeps its size and moves to follow its predecessor, which this pass has already
    // moved.
    const graphics::RectF placed = PlaceNavBarItem(n > 1 ? &ItemRectF(n - 1) : nullptr, orientation_, r.Width, r.Height);
    r.X = placed.X;
    r.Y = placed.Y;
    tooltip_.SetToolRect(static_cast<UINT>(n), IntegerRect(r));
    tooltip_.SetToolText(static_cast<UINT>(n), Valid(n) ? Item(n).TipText : qm::Text{});
  }
}

void SkinNavBar::SetFont(const qm::Text& face, int size, qm::Colour textColour, qm::Colour glowColour, int glowText) {
  fontFace_ = face;
  fontSize_ = size;
  textColour_ = textColour;
  glowColour_ = glowColour;
  glowText_ = glowText;
  // Setting a font turns halo text on; glowText selects glow text, which takes precedence when
  // drawing.
  haloText_ = 1;
}

void SkinNavBar::SetSelectCallback(qm::SkinCallback callback) { selectCallback_ = callback; }
void SkinNavBar::SetArrowCallback(qm::SkinCallback callback) { arrowCallback_ = callback; }

int SkinNavBar::SetInvertColour(int on) {
  invertText_ = on;
  return invertText_;
}

void SkinNavBar::Invalidate() {
  if (!window_) return;
  // fullRepaint_ makes the next WM_PAINT rebuild the whole memory picture instead of copying the
  // old one.
  fullRepaint_ = 1;
  InvalidateRect(window_, nullptr, FALSE);
}

bool SkinNavBar::SelectItem(int position, int state) {
  if (!Valid(position)) return false;
  // In pages mode only the given position gets `state` and all others are cleared. A true state
  // makes it the shown page, redraws the old one plain and reports the position to the select
  // callback. Page windows are neither shown nor hidden here.
  if (pagesMode_) {
    for (NavBarItem& item : items_) item.Checked = 0;
    Item(position).Checked = state;
    if (shownPage_ != position && state) {
      RedrawItem(shownPage_, 0);
      shownPage_ = position;
    }
    RedrawItem(position, 0);
    if (selectCallback_ && state) InvokeSkinCallback(selectCallback_, {position});
    return true;
  }
  // Outside pages mode only toggles can be set; a plain item gives false.
  if (!Item(position).Toggle) return false;
  Item(position).Checked = state;
  RedrawItem(position, 0);
  return true;
}

bool SkinNavBar::IsItemChecked(int position) const {
  // Checked must be exactly 1.
  return Valid(position) && items_[static_cast<std::size_t>(position - 1)].Checked == 1;
}

RECT SkinNavBar::GetItemRect(int position) const {
  // An invalid position gives an all-zero rectangle.
  if (!Valid(position)) return RECT{0, 0, 0, 0};
  return IntegerRect(ItemRectF(position));
}

int SkinNavBar::HitTest(LPARAM point) const { return NavBarHitTest(itemRects_, PointX(point), PointY(point)); }

void SkinNavBar::StartFadeIn(int item) {
  fadeIn_ = {item, 0};
  // The pointer came back onto an item still fading out (a leave and a return): that fade-out
  // would paint over the fade-in at every tick and end it at rest.
  if (fadeOut_.Item == item) fadeOut_ = {};
}

void SkinNavBar::StartFadeOut() {
  fadeIn_ = {};
  // A fade-out still running is cut short by drawing its item at rest, and the fade-out restarts
  // on the last hot item.
  if (fadeOut_.Step < kNavBarFadeSteps) RedrawItem(fadeOut_.Item, 0);
  fadeOut_ = {lastHotItem_, 0};
}

void SkinNavBar::TrackHot(LPARAM point) {
  // Staying on the same item changes nothing. Moving to another item fades the old one out and the
  // new one in, and moving off every item fades the last one out.
  hotItem_ = HitTest(point);
  if (hotItem_ > 0) {
    if (hotItem_ == lastHotItem_) return;
    if (lastHotItem_ > 0) StartFadeOut();  // from one item to another
    lastHotItem_ = hotItem_;
    StartFadeIn(hotItem_);
  } else if (lastHotItem_ > 0) {
    StartFadeOut();
    lastHotItem_ = 0;
  }
}

void SkinNavBar::Click(LPARAM point) {
  const int p = HitTest(point);
  int arrow = 0;
  // The arrow is looked for only when the clicked item has one; without a hit in an arrow zone,
  // arrow stays 0 and the press is a plain click.
  if (Valid(p) && Item(p).HasArrow) {
    const int x = PointX(point), y = PointY(point);
    for (int n = 1; n <= ItemCount(); ++n)
      if (Item(n).HasArrow && InNavBarArrowZone(ItemRectF(n), Item(n).ArrowOffset, x, y)) {
        arrow = n;
        break;
      }
  }
  if (!Valid(p)) return;
  // Taken before any check changes, for the report decision below.
  const int wasChecked = Item(p).Checked;
  // A plain click in pages mode checks only this item and hides the page window that was showing.
  if (pagesMode_ && arrow == 0) {
    for (NavBarItem& item : items_) item.Checked = 0;
    Item(p).Checked = 1;
    if (Valid(shownPage_) && shownPage_ != p) {
      RedrawItem(shownPage_, 0);
      if (HWND page = Item(shownPage_).PageWindow) ShowWindow(page, SW_HIDE);
    }
  }
  // A toggle flips its lowest bit: 0 becomes 1 and 1 becomes 0.
  if (!pagesMode_ && arrow == 0 && Item(p).Toggle) Item(p).Checked = (Item(p).Checked & 1) ^ 1;
  if (arrow == 0) {
    lastHotItem_ = p;
    // Pages and checked toggles show the pressed look; other items fade their hover look in again.
    if (pagesMode_ || (Item(p).Toggle && Item(p).Checked))
      RedrawItem(p, 1);
    else
      StartFadeIn(p);  // the timer fades the hover look in again over the pressed look
    if (pagesMode_ && shownPage_ != p)
      if (HWND page = Item(p).PageWindow) ShowWindow(page, SW_SHOWNA);
    // In pages mode only a real change is reported: a click on the page already shown, or on an
    // item that was checked, reports nothing. Other modes report every plain click.
    const bool report = pagesMode_ ? (shownPage_ != p && !wasChecked) : true;
    shownPage_ = p;  // before the call: the callback may look at the bar or change it
    if (selectCallback_ && report) InvokeSkinCallback(selectCallback_, {p});
    return;
  }
  // An arrow click only reports the arrowed item's position; checks and pages stay as they are.
  if (arrowCallback_) InvokeSkinCallback(arrowCallback_, {arrow});
}

// Draws the item unpressed at alpha 0 into the memory picture and copies it to the window.
void SkinNavBar::RedrawItem(int position, int hot) { DrawItem(position, nullptr, hot, 0, 0, nullptr); }

void SkinNavBar::LayoutPages() {
  if (!window_) return;
  const RECT bar = RectInParentClient(window_);
  int skinId = 0, panelIndex = 0;
  HWND host = nullptr;
  // A result of 1 means the owner is the skinned window itself; otherwise panelIndex names one of
  // its panels.
  const int found = LocateBackgroundOwner(window_, skinId, panelIndex, host, false);
  SkinWindowRecord* record = SkinRecord(skinId);
  if (!record) return;  // neither a skinned window nor a panel above the bar
  HWND owner = record->Window;
  int menuBar = record->MenuBarHeight;
  if (found != 1) {
    SkinPanelRecord* panel = record->Panels.Find(panelIndex);
    if (!panel) return;
    owner = panel->Window;
    // A panel has no menu bar to keep clear.
    menuBar = 0;
  }
  RECT size{};
  GetClientRect(owner, &size);
  // Every page gets the same place below the bar, e.g. an owner of 300x240 with a 24-pixel menu
  // bar and the bar bottom at 40 gives (2,40) with size 296x174.
  for (const NavBarItem& item : items_)
    if (item.PageWindow)
      MoveWindow(item.PageWindow, 2, bar.bottom, size.right - 4, size.bottom - bar.bottom - 2 - menuBar, TRUE);
}

void SkinNavBar::Clear() {
  if (window_ && IsWindow(window_)) KillFadeTimer();
  fullRepaint_ = 1;
  window_ = nullptr;
  itemWidth_ = itemHeight_ = clientWidth_ = clientHeight_ = 0;
  plainTextColour_ = backColour_ = 0;
  items_.clear();
  itemRects_.clear();
  separators_.clear();
  hotItem_ = lastHotItem_ = 0;
  selectCallback_ = nullptr;
  shownPage_ = 0;
  glowText_ = haloText_ = 0;
  textColour_ = glowColour_ = 0;
  fontSize_ = 0;
  orientation_ = 0;
  fontFace_.clear();
  fadeIn_ = fadeOut_ = {};
  tracking_ = 0;
}

// ---- Painting ----

void SkinNavBar::PaintAll(HDC dc) {
  if (!window_) return;
  RECT client{};
  GetClientRect(window_, &client);
  ReleaseMemoryDc(memoryDc_);
  // The ground is a snapshot of the skin behind the host. When none can be taken, a plain
  // background of the client size is used, and plainGround_ makes single items get refilled with
  // the button face colour later.
  memoryDc_ = SnapshotBackground(window_, client);
  plainGround_ = memoryDc_ == nullptr;
  if (plainGround_) memoryDc_ = PlainBackground(client.right - client.left, client.bottom - client.top);
  if (!memoryDc_) return;
  {
    graphics::Graphics g;
    g.FromHDC(memoryDc_);
    // A non-zero back colour covers the ground; 0 means no back colour.
    if (backColour_ != 0) g.Clear(ColorRefToArgb(backColour_, 255));
    DrawSeparators(g);
    // Items fading show their fade's alpha: a finished fade-in is not drawn again by its timer,
    // so a repaint at rest would leave the item under the pointer without its hover look.
    for (int n = 1; n <= ItemCount(); ++n) {
      if (n == fadeIn_.Item && fadeIn_.Step > 0)
        DrawItem(n, &g, 1, 0, FadeInAlpha(fadeIn_.Step));
      else if (n == fadeOut_.Item && fadeOut_.Step < kNavBarFadeSteps)
        DrawItem(n, &g, 0, 0, FadeOutAlpha(fadeOut_.Step));
      else
        DrawItem(n, &g);
    }
  }  // the graphics is flushed and gone before the picture is copied
  // Without a paint DC the window's own DC is fetched and released.
  HDC target = dc ? dc : GetDC(window_);
  // The current client size: a host resized since the attach shows the whole bar.
  BitBlt(target, 0, 0, client.right - client.left, client.bottom - client.top, memoryDc_, 0, 0, SRCCOPY);
  if (!dc) ReleaseDC(window_, target);
  fullRepaint_ = 0;
}

// The paint DC and the given rectangle are ignored: the whole client area is copied through a DC
// of its own, and paintRect is overwritten with it.
void SkinNavBar::Blit(HDC, RECT& paintRect) {
  if (!window_) return;
  GetClientRect(window_, &paintRect);
  if (!memoryDc_) return;
  HDC dc = GetDC(window_);
  BitBlt(dc, paintRect.left, paintRect.top, paintRect.right - paintRect.left, paintRect.bottom - paintRect.top,
         memoryDc_, paintRect.left, paintRect.top, SRCCOPY);
  ReleaseDC(window_, dc);
}

void SkinNavBar::DrawSeparators(graphics::Graphics& g) {
  graphics::Pen dark, light;
  // The dark line uses pixel units, and the light one lies a pixel beside it to give an etched
  // edge.
  dark.Create(Black(60), 1, kUnitPixel);
  light.Create(White(150), 1);
  for (int k : separators_) {
    if (!Valid(k)) continue;  // a position without an item has no place
    const graphics::RectF& r = ItemRectF(k);
    if (orientation_ == 0) {
      const float sx = F(I(r.X + r.Width + 2));
      g.DrawLine(dark, sx, 4, sx, F(itemHeight_ - 4));
      g.DrawLine(light, sx + 1, 4, sx + 1, F(itemHeight_ - 4));
    } else {
      const float sy = F(I(r.Y + r.Height + 2));
      g.DrawLine(dark, 4, sy, F(itemWidth_ - 4), sy);
      g.DrawLine(light, 4, sy + 1, F(itemWidth_ - 4), sy + 1);
    }
  }
}

void SkinNavBar::DrawItem(int position, graphics::Graphics* given, int hot, int pressed, int alpha, HDC dc) {
  if (!Valid(position) || !window_) return;  // also a fade or redraw of an item removed since
  const graphics::RectF& rect = ItemRectF(position);
  const int x = I(rect.X), y = I(rect.Y), w = I(rect.Width), h = I(rect.Height);
  // With a graphics, the look is only drawn into it; nothing is refilled or copied.
  if (given) {
    DrawItemLook(*given, Item(position), x, y, w, h, rect.Y, hot, pressed, alpha);
    return;
  }
  if (!memoryDc_) return;  // nothing is drawn before the first complete repaint
  const RECT area{x, y, x + w, y + h};
  // The ground is refilled first so that the translucent layers of successive fade steps do not
  // pile up.
  if (plainGround_)
    FillRect(memoryDc_, &area, GetSysColorBrush(COLOR_BTNFACE));
  else
    PaintBackgroundFromSkin(window_, memoryDc_, area);
  {
    graphics::Graphics g;
    g.FromHDC(memoryDc_);
    // The clip keeps the look inside the item's own rectangle in the shared picture.
    g.SetClipRect(F(x), F(y), F(w), F(h));
    if (backColour_ != 0) g.Clear(ColorRefToArgb(backColour_, 255));
    DrawItemLook(g, Item(position), x, y, w, h, rect.Y, hot, pressed, alpha);
  }
  HDC target = dc ? dc : GetDC(window_);
  BitBlt(target, x, y, w, h, memoryDc_, x, y, SRCCOPY);
  if (!dc) ReleaseDC(window_, target);
}

void SkinNavBar::DrawItemLook(graphics::Graphics& g, const NavBarItem& item, int x, int y, int w, int h, float top,
                              int hot, int pressed, int alpha) {
  const float fx = F(x), fy = F(y), fw = F(w), fh = F(h);
  // Bottom to top: arrow separator, hover or pressed/checked look, picture and caption, arrow.
  if (item.ArrowWidth > 0 && (hot || pressed || item.Checked)) {
    const float ax = F(x + item.ArrowOffset);
    ShadedLine(g, ax, fy + 0.1f * fh, fy + 0.9f * fh, Black(100), Black(10));
    ShadedLine(g, ax + 1, fy + 0.1f * fh, fy + 0.9f * fh, White(100), White(10));
  }
  // Only the hover look depends on alpha, so alpha 0 leaves the item at rest; the pressed and
  // checked looks use fixed alphas.
  if (!item.Checked && !pressed) {
    if (item.Style == 1) {  // glass
      g.SetSmoothingMode(kSmoothingAntiAlias);
      FillDown(g, RoundRect(fx + 1, fy + 1, fw - 3, fh - 3), fx + 1, fy + 1, fy + fh - 2, White(alpha),
               White(alpha / 10));
    } else {  // gloss and glow
      FillDown(g, TopGloss(x + 1, y + 1, w - 3, I((fh - 2) * 0.5f)), fx + 1, fy + 1, fy + 1 + 0.5f * fh,
               White(alpha), White(alpha / 20));
      graphics::GraphicsPath glow;
      glow.Create();
      // The glow path is the upper half of an ellipse, filled from white at the item's bottom
      // centre to transparent at its edge.
      glow.AddArc(fx + 1, fy + 0.65f * fh, fw - 3, fh - 0.35f * fh, 180, 180);
      graphics::PathGradientBrush light;
      light.FromPath(glow);
      light.SetCenterPoint(graphics::PointF{fx + fw / 2, fy + fh});
      light.SetCenterColor(White(alpha));
      const std::array<graphics::Argb, 1> surround{White(0)};
      light.SetSurroundColors(surround);
      g.FillPath(light, glow);
    }
    StrokePath(g, RoundRect(fx, fy, fw - 1, fh - 1), Black(alpha));
    StrokePath(g, RoundRect(fx + 1, fy + 1, fw - 3, fh - 3), White(alpha));
  } else {
    StrokePath(g, RoundRect(fx, fy, fw - 1, fh - 1), Black(120));
    StrokePath(g, RoundRect(fx + 1, fy + 1, fw - 3, fh - 3), White(150));
    if (pressed) {  // light at the bottom
      FillDown(g, TopGloss(x + 1, y + 1, w - 3, h - 2), fx + 1, fy + 1, fy + 1 + fh - 2, White(0), White(100));
    } else {  // checked: light at the top
      FillDown(g, TopGloss(x + 1, y + 1, w - 3, h / 2), fx + 1, fy + 1, fy + 1 + F(h / 2) + 1, White(100), White(0));
    }
  }

  graphics::SolidBrush textBrush;
  // With invert on, the text colour is the bitwise complement of SkinBaseColour; otherwise it is
  // the attach-time plain text colour.
  textBrush.Create(ColorRefToArgb(invertText_ ? ~SkinBaseColour : plainTextColour_, 255));
  graphics::Font font;
  MakeSkinFont(font, fontFace_, F(fontSize_));
  graphics::StringFormat format;
  format.Create();
  graphics::Image picture;
  // A picture that fails to decode is simply not drawn.
  const bool hasPicture = !item.Picture.empty() && picture.FromMemory(item.Picture);
  const float aw = F(item.ArrowWidth);
  auto drawPicture = [&](float px, float py, float side) {
    if (hasPicture) g.DrawImageRect(picture, px, py, side, side);
  };
  graphics::RectF box;
  // Without a caption the picture alone is centred in the part left of the arrow, its side 70% of
  // that width, e.g. width 80 with no arrow gives 56.
  if (item.Caption.empty()) {
    const float s = (fw - aw) * 0.7f;
    drawPicture(fx + (fw - aw - s) / 2, fy + (fh - s) / 2, s);
  } else if (item.Style == 0) {
    // Style 0 puts the picture above the caption. The side is the smaller of 80% of the height
    // left after the font size and the width minus arrow minus 4, e.g. h 60, font 12, w 50 gives
    // min(38.4, 46) = 38.4.
    const float s = std::min((fh - F(fontSize_)) * 0.8f, fw - aw - 4);
    const float pictureTop = F(y + static_cast<int>(0.05 * h));
    drawPicture(fx + (fw - s - aw) / 2, pictureTop, s);
    box = graphics::RectF{fx, pictureTop + s + 3, fw - aw, fh - s};
    format.SetAlignment(1);
  } else if (item.Style == 1) {
    // Style 1 puts the picture at the left at 80% of the height, with the caption box to its
    // right.
    const float s = 0.8f * fh;
    drawPicture(fx + 3, fy + (fh - s) / 2, s);
    box = graphics::RectF{fx + s + 5, fy + 2, fw - aw - s - 7, fh - 2};
    format.SetAlignment(0);
    format.SetLineAlignment(1);
  }
  // Other styles draw no caption. Glow text wins over halo text, and halo over plain text, which
  // alone uses textBrush and format.
  if (!item.Caption.empty() && (item.Style == 0 || item.Style == 1)) {
    if (glowText_) {
      GlowTextOptions glow;
      glow.Offset = 1;
      glow.Face = fontFace_;
      glow.Size = F(fontSize_);
      glow.Alignment = 1;
      glow.LineAlignment = 0;
      DrawGlowText(g, item.Caption, box, textColour_, glowColour_, glow);
    } else if (haloText_) {
      HaloTextOptions halo;
      halo.Face = fontFace_;
      halo.Size = F(fontSize_);
      halo.Alignment = 1;
      halo.LineAlignment = item.Style == 0 ? 0 : 1;
      DrawHaloText(g, item.Caption, box, textColour_, glowColour_, 4, halo);
    } else {
      g.DrawString(item.Caption, font, textBrush, box, &format);
    }
  }
  if (item.ArrowWidth > 0) {
    graphics::Bitmap arrow;
    if (MakeArrowPicture(arrow))
      g.DrawImageRect(arrow, F(x + item.ArrowOffset + 2), top + (fh - kArrowHeight) / 2, kArrowWidth, kArrowHeight);
  }
}

// ---- Window procedure ----

void SkinNavBar::FadeTick(HWND hwnd) {
  // Each tick advances each running fade by one step and redraws its item.
  if (fadeIn_.Item > 0 && fadeIn_.Step < kNavBarFadeSteps) {
    ++fadeIn_.Step;
    DrawItem(fadeIn_.Item, nullptr, 1, 0, FadeInAlpha(fadeIn_.Step));
  }
  if (fadeOut_.Item > 0 && fadeOut_.Step < kNavBarFadeSteps) {
    ++fadeOut_.Step;
    DrawItem(fadeOut_.Item, nullptr, 0, 0, FadeOutAlpha(fadeOut_.Step));
  }
  // Outside the host the timer ends with the last fade-out, or at once when nothing fades out
  // (the pointer entered and left over gaps only). A fade-in of the item the pointer came back
  // to waits for its hover, which starts the timer again.
  if (!tracking_ && (fadeOut_.Item == 0 || fadeOut_.Step >= kNavBarFadeSteps)) {
    fadeOut_ = {};
    if (!lastHotItem_) fadeIn_ = {};
    KillTimer(hwnd, TimerId(hwnd));
  }
}

LRESULT SkinNavBar::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  // WM_NCDESTROY is the last message. The timer is killed, and for the attached host the memory
  // picture is released and the state cleared; after passing the message on, the hook forgets the
  // window.
  if (msg == WM_NCDESTROY) {
    KillTimer(hwnd, TimerId(hwnd));
    if (hwnd == window_) {
      ReleaseMemoryDc(memoryDc_);
      memoryDc_ = nullptr;  // the handle may soon name another control's snapshot
      Clear();
    }
    LRESULT result = hook_.PassOn(hwnd, msg, wp, lp);
    hook_.Forget();
    return result;
  }
  if (hwnd != window_) {  // cleared: the chain only passes through
    if (msg == WM_TIMER && wp == TimerId(hwnd)) KillTimer(hwnd, TimerId(hwnd));
    return hook_.PassOn(hwnd, msg, wp, lp);
  }
  switch (msg) {
    // A move changes what lies behind the bar, so the whole picture is rebuilt from a fresh
    // snapshot and shown at once.
    case WM_MOVE:
      PaintAll();
      break;
    case WM_SIZE:
      // A resize only marks the next paint as a full one.
      fullRepaint_ = 1;
      break;
    case kFrameImageRenewed:
      Invalidate();  // the ground is copied from the new image
      break;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (fullRepaint_)
        PaintAll(dc);
      else
        Blit(dc, ps.rcPaint);
      EndPaint(hwnd, &ps);
      // The result of DefWindowProcA is returned, so WM_PAINT is not passed on to the previous
      // procedure.
      return DefWindowProcA(hwnd, msg, wp, lp);
    }
    case WM_ERASEBKGND:
      // Erasing is reported as done without erasing, and the message is not passed on, so the host
      // is not cleared before the bar paints over it.
      SetBkMode(reinterpret_cast<HDC>(wp), TRANSPARENT);
      return 1;
    case WM_TIMER:
      if (wp == TimerId(hwnd)) FadeTick(hwnd);
      break;
    case WM_MOUSEMOVE:
      TrackHot(lp);
      // Hover and leave tracking is asked for until a hover sets tracking_.
      if (!tracking_) {
        TRACKMOUSEEVENT track{sizeof track, TME_HOVER | TME_LEAVE, hwnd, 1};
        TrackMouseEvent(&track);
      }
      break;
    case WM_LBUTTONDOWN:
      // A press cancels any fade-in and draws the hot item pressed at once.
      fadeIn_ = {};
      if (hotItem_ > 0) DrawItem(hotItem_, nullptr, 0, 1, 0);
      buttonDown_ = 1;
      break;
    case WM_LBUTTONUP:
      // Only a release that follows a press in this host counts as a click.
      if (buttonDown_) {
        buttonDown_ = 0;
        Click(lp);
      }
      break;
    case WM_MOUSEHOVER:
      tracking_ = 1;
      // The fade timer starts at the first hover in the host.
      SetTimer(hwnd, TimerId(hwnd), kNavBarFadePeriodMs, nullptr);
      break;
    case WM_MOUSELEAVE:
      tracking_ = 0;
      // Leaving the host cancels the fade-in and starts a fade-out of the last hot item, first
      // finishing any earlier fade-out by drawing its item at rest.
      fadeIn_ = {};
      hotItem_ = 0;
      if (lastHotItem_ > 0) {
        if (fadeOut_.Step < kNavBarFadeSteps) RedrawItem(fadeOut_.Item, 0);
        fadeOut_ = {lastHotItem_, 0};
        lastHotItem_ = 0;
        // The pointer may leave before the hover that starts the timer: the fade-out needs it.
        SetTimer(hwnd, TimerId(hwnd), kNavBarFadePeriodMs, nullptr);
      }
      break;
  }
  // Every message not returned above goes on to the previous procedure.
  return hook_.PassOn(hwnd, msg, wp, lp);
}

}  // namespace skin
