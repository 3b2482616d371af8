/*
 * Provides a skinned list control that attaches to an existing window in icon mode or report mode,
 * and keeps its own items and columns with 1-based indexes. Each Attach method runs BeginAttach,
 * hooks the window's procedure through a thunk bound to this object, and attaches scroll bars
 * whose changes come back through a second thunk into OnScroll. Edits first keep the stored
 * indexes (selected, hot, editor row) naming the same items, then either redraw single rows or
 * call Refresh, which lays out again and invalidates the window. Layout sizes and shows the bars
 * and records a Placement snapshot. PlaceItems then stores rectangles from the first item reaching
 * the top down to the first one below the bottom, and CurrentRect computes every other item's
 * rectangle from the snapshot on demand.
 */
#include "skin/widgets/skin_list_view.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "graphics/graphics.h"
#include "skin/frame/make_child_window.h"
#include "skin/frame/skin_callback.h"
#include "skin/memory_dc_registry.h"
#include "skin/widgets/list_view_paint.h"

namespace skin {
namespace {

// Margin for comparing doubles: Exceeds and HasRemainder treat differences up to 1e-7 as zero.
constexpr double kTolerance = 1e-7;
constexpr int kTipMaxWidth = 400;
constexpr int kHotAlpha = 30;
constexpr int kSelectedAlpha = 60;
// Height of the header strip in report mode, set only when the header is shown.
constexpr int kHeaderHeight = 20;
// Icon cells are square; IconCellWidth and IconCellHeight both start at this size.
constexpr int kIconCell = 74;
constexpr int kIconPictureMax = 46;
// PlaceEditor centres the editor in its row: with RowHeight 26 the editor's top is (26 - 15) / 2 =
// 5.5 pixels below the row's top, then truncated.
constexpr int kEditorHeight = 15;

// Floor that counts a value within 1e-12 below an integer as that integer.
double Floor(double v) { return std::floor(v + 1e-12); }
// True only when value is above bound by more than the tolerance, so a row that ends exactly on
// the bottom edge does not count as past it.
bool Exceeds(double value, double bound) { return value - bound > kTolerance; }
// Tells whether a partly shown row or cell remains: value 100 with divisor 27 leaves 19, so true;
// 81 with divisor 27 leaves 0, so false.
bool HasRemainder(double value, double divisor) { return std::fabs(std::fmod(value, divisor)) > kTolerance; }
// Truncates toward zero: 2.7 gives 2 and -2.7 gives -2.
int Trunc(double v) { return static_cast<int>(v); }

// Default cell used to pad and insert into an item's SubItems so that they line up with columns 2
// and beyond.
ListViewSubItem BlankCell() { return ListViewSubItem{}; }

// InsertItem uses this to see whether the vertical bar's geometry moved and the bar must be
// painted again; all four rectangles must match.
bool SameRects(const ScrollBarRects& a, const ScrollBarRects& b) {
  return EqualRect(&a.Bar, &b.Bar) && EqualRect(&a.Thumb, &b.Thumb) && EqualRect(&a.BackArrow, &b.BackArrow) &&
         EqualRect(&a.ForwardArrow, &b.ForwardArrow);
}

// After removing `index`: a stored index on it becomes 0, one above it names the same item.
void ShiftDown(int& stored, int index) {
  // Example of removing item 3: a stored 3 becomes 0, a stored 5 becomes 4, and a stored 2 stays.
  if (stored == index)
    stored = 0;
  else if (stored > index)
    --stored;
}

}  // namespace

// Builds the thunks first, because attaching hands their addresses to the window hook and to the
// scroll bars.
SkinListView::SkinListView() { Init(); }
SkinListView::~SkinListView() { FreeMembers(); }

// Each thunk binds this object to a static entry point; the argument counts 4 and 1 are the
// parameters WindowProcEntry and OnScrollEntry take after the self pointer. BeginAttach calls this
// again once FreeMembers has emptied the thunks.
void SkinListView::Init() {
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  WindowProcAddress = ByteSetAddress(WindowProcThunk);
  OnScrollThunk = BuildMethodThunk(this, &OnScrollEntry, 1);
  OnScrollAddress = ByteSetAddress(OnScrollThunk);
}

void SkinListView::FreeMembers() {
  // The top of the window's chain first, so that each restores the procedure below it.
  if (Mode == ListIconMode) {
    // In icon mode the hook was installed before the vertical bar attached, so the bar is undone
    // first.
    VScrollBar.FreeMembers();
    hook_.Remove(WindowProcThunk);
  } else {
    // In report mode the bars attached before the hook, so the hook is removed first.
    hook_.Remove(WindowProcThunk);
    VScrollBar.FreeMembers();
  }
  HScrollBar.FreeMembers();
  if (Tooltip.Window && IsWindow(Tooltip.Window)) DestroyWindow(Tooltip.Window);
  Tooltip.Window = nullptr;
  // Empty thunks make the next BeginAttach rebuild them through Init.
  WindowProcThunk = {};
  OnScrollThunk = {};
  WindowProcAddress = OnScrollAddress = 0;
  Items.clear();
  Columns.clear();
  // The memory DC and the kept drawing are dropped together so that nothing drawn for the old
  // window is reused.
  ReleaseMemoryDc(MemoryDc);
  MemoryDc = nullptr;
  ForgetKeptDrawing();
}

// Shared start of both Attach methods. It returns false, and the caller then changes nothing, when
// a window is already attached or the handle is not a window. The defaults are border 1, colours
// and alpha 0, and multiple selection 1.
bool SkinListView::BeginAttach(HWND window, std::optional<int> multipleSelection, std::optional<int> border,
                               std::optional<qm::Colour> backColour, std::optional<int> backAlpha,
                               std::optional<qm::Colour> textColour) {
  if (window_ || !IsWindow(window)) return false;
  if (hook_.Window()) hook_.Remove(WindowProcThunk);  // never two hooks of the list on one chain
  // Rebuilds the thunks when FreeMembers has emptied them.
  if (WindowProcThunk.Empty()) Init();
  window_ = window;
  if (Tooltip.Window && IsWindow(Tooltip.Window)) DestroyWindow(Tooltip.Window);
  // Each attach gets a fresh tooltip owned by the new window.
  Tooltip.Create(window);
  ShowBorder = border.value_or(1);
  BackColour = backColour.value_or(0);
  BackAlpha = backAlpha.value_or(0);
  // Selected text starts in the same colour as normal text.
  TextColour = SelectedTextColour = textColour.value_or(0);
  MultiSelect = multipleSelection.value_or(1);
  HotAlpha = kHotAlpha;
  SelectedAlpha = kSelectedAlpha;
  RedrawOnInsert = 1;
  RECT r{};
  // Width and Height are the outer window size, not the client area; the layout formulas subtract
  // spacing and bar widths from them.
  GetWindowRect(window, &r);
  Width = r.right - r.left;
  Height = r.bottom - r.top;
  return true;
}

void SkinListView::AttachIconMode(HWND window, std::optional<int> multipleSelection, std::optional<int> border,
                                  std::optional<qm::Colour> backColour, std::optional<int> backAlpha,
                                  std::optional<qm::Colour> textColour) {
  // A failed BeginAttach leaves the mode and the hook untouched.
  if (!BeginAttach(window, multipleSelection, border, backColour, backAlpha, textColour)) return;
  Mode = ListIconMode;
  // Cells are 74 by 74 with pictures of at most 46 by 46; the gaps are recomputed by
  // UpdateIconScrollBar.
  IconCellWidth = IconCellHeight = kIconCell;
  IconPictureMaxWidth = IconPictureMaxHeight = kIconPictureMax;
  IconGapX = IconGapY = 1.0f;
  SpacingX = 10;
  SpacingY = 5;
  SizeDirty = 1;
  // The hook goes in before the bar attaches, the opposite of report mode, and FreeMembers undoes
  // the two in the matching order.
  hook_.Install(window, WindowProcThunk);
  VScrollBar.Attach(window, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    BackColour, BackAlpha);
  // Bar movements reach OnScroll through the scroll thunk's address.
  VScrollBar.SetChangeCallback(qm::SkinCallback(OnScrollAddress));
  VScrollBar.SetShown(false);  // until a layout needs it
}

void SkinListView::AttachReportMode(HWND window, std::optional<int> rowHeight, std::optional<int> header,
                                    std::optional<int> multipleSelection, std::optional<int> hotTracking,
                                    std::optional<int> gridLines, std::optional<int> border,
                                    std::optional<qm::Colour> backColour, std::optional<int> backAlpha,
                                    std::optional<qm::Colour> textColour) {
  // Defaults are row height 26, header on, grid lines off and hot tracking on.
  if (!BeginAttach(window, multipleSelection, border, backColour, backAlpha, textColour)) return;
  Tooltip.SetMaxWidth(kTipMaxWidth);
  RowHeight = rowHeight.value_or(26);
  ShowHeader = header.value_or(1);
  GridLines = gridLines.value_or(0);
  HotTracking = hotTracking.value_or(1);
  Mode = ListReportMode;
  // Without a header HeaderHeight keeps its earlier value, which is 0 after Detach.
  if (ShowHeader) HeaderHeight = kHeaderHeight;
  SpacingX = SpacingY = 1;
  // A report list starts with exactly one column. Items hold cells only for columns 2 and beyond,
  // and column 1 shows the item's own title.
  Columns.clear();
  ListViewColumn first;
  // The sole column spans the window less spacing and bar thickness; LayoutReport resizes a lone
  // column again on every layout.
  first.Width = Trunc(Width - SpacingX - kScrollBarThickness);
  Columns.push_back(first);
  HScrollBar.Attach(window, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    BackColour, BackAlpha);
  HScrollBar.SetChangeCallback(qm::SkinCallback(OnScrollAddress));
  VScrollBar.Attach(window, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                    BackColour, BackAlpha);
  VScrollBar.SetChangeCallback(qm::SkinCallback(OnScrollAddress));
  // Until a layout needs them.
  HScrollBar.SetShown(false);
  VScrollBar.SetShown(false);
  SizeDirty = 1;
  hook_.Install(window, WindowProcThunk);
}

// Only forgets state and detaches the bars. Removing the hook, the tooltip and the memory DC is
// left to FreeMembers.
void SkinListView::Detach() {
  window_ = nullptr;
  Items.clear();
  Columns.clear();
  Mode = ListIconMode;
  Width = Height = ShowBorder = VScrollShown = HScrollShown = 0;
  BackColour = 0;
  BackAlpha = 0;
  TextColour = 0;
  MultiSelect = LeftButtonDown = SizeDirty = HotTracking = 0;
  HotItem = PreviousHotItem = HotColumn = PreviousHotColumn = SelectedItem = PreviousSelectedItem = 0;
  CellClickCallback = ItemClickCallback = SelectionChangedCallback = nullptr;
  IconCellWidth = IconCellHeight = IconPictureMaxWidth = IconPictureMaxHeight = 0;
  IconGapX = IconGapY = 0.0f;
  IconColumns = VisibleRows = LaidOutCount = IconRows = 0;
  SpacingX = SpacingY = RowHeight = ShowHeader = HeaderHeight = GridLines = 0;
  VScrollBar.Detach();
  HScrollBar.Detach();
  GridColour = 0;
  HotAlpha = SelectedAlpha = 0;
  SelectedTextColour = 0;
  Editor = nullptr;
  EditorRow = EditorColumn = EditorShown = RedrawOnInsert = 0;
  ForgetKeptDrawing();
  placement_ = {};
  // First 1 and last 0 make the laid-out range empty, so nothing counts as laid out until the next
  // layout.
  laidFirst_ = 1;
  laidLast_ = 0;
}

// Keeps the last picture built. Inserting the same bytes again returns lastPicture_ instead of
// building a new ListPicture, and empty bytes give a default picture.
ListPicture SkinListView::SharedPicture(qm::ByteBuffer bytes) {
  if (bytes.empty()) return {};
  if (!(lastPicture_ == bytes)) lastPicture_ = ListPicture(std::move(bytes));
  return lastPicture_;
}

// An absent value turns redrawing on insert back on.
void SkinListView::SetRedrawOnInsert(std::optional<int> value) { RedrawOnInsert = value.value_or(1); }

// Position is 1-based, and -1 or absent appends. With 3 items, position 3 inserts before the third
// item, while 4, 0 and -2 return 0. Returns the new item's index. The unnamed text argument is not
// used.
int SkinListView::InsertItem(std::optional<int> position, std::optional<qm::ByteBuffer> picture,
                             std::optional<qm::Text> title, std::optional<qm::Text> description,
                             std::optional<int> descriptionColour, std::optional<qm::Text>,
                             std::optional<std::int32_t> data) {
  // Read before inserting, and used only to stop redrawing once a row's top lies below the client
  // bottom; it stays all zero when no window is attached.
  RECT client{};
  if (window_) GetClientRect(window_, &client);
  const int count = GetItemCount();
  const int p = position.value_or(-1);
  if (p == 0 || p > count || p < -1) return 0;
  ListViewItem item;
  if (picture) item.Picture = SharedPicture(std::move(*picture));
  item.Title = title.value_or(qm::Text{});
  item.Data = data.value_or(0);
  if (Mode == ListReportMode) {
    item.Description = description.value_or(qm::Text{});
    item.DescriptionColour = descriptionColour.value_or(static_cast<int>(kDefaultDescriptionColour));
    // Report items get a blank cell for each column after the first, and colours set to inherit.
    item.SubItems.assign(static_cast<size_t>(std::max(GetColumnCount() - 1, 0)), BlankCell());
    item.TextColour = item.BackColour = kInheritColour;
  }
  int n = 0;
  if (p >= 1) {
    // Items is 0-based, so position p goes to slot p - 1.
    Items.insert(Items.begin() + (p - 1), std::move(item));
    n = p;
    // Stored indexes keep naming the same items.
    for (int* stored : {&SelectedItem, &PreviousSelectedItem, &HotItem, &PreviousHotItem, &EditorRow})
      if (*stored >= p) ++*stored;
  } else {
    Items.push_back(std::move(item));
    n = GetItemCount();
  }
  // Passing n lets PlaceItems keep the items before the new one where they are when nothing else
  // moved.
  if (RedrawOnInsert && LaysOut()) {
    const int wasV = VScrollShown, wasH = HScrollShown;
    const ScrollBarRects wasBar = VScrollBar.GetRects();
    LayOut(n);
    if (wasV != VScrollShown || wasH != HScrollShown) {
      // A bar came or went: every row moved or changed its width, and the bar itself is
      // drawn only by a full paint.
      SizeDirty = 1;
      InvalidateRect(window_, nullptr, FALSE);
    } else {
      // Only laid-out items can be on screen.
      for (int i = std::max(n, laidFirst_); i <= LastLaidOut(); ++i) {
        if (Exceeds(Item(i).Rect.Y, client.bottom)) break;
        Redraw(i);
      }
      // The range grew: a thumb that shrank or moved is drawn again, after the rows, whose
      // copies may reach under the bar.
      if (VScrollShown && !SameRects(wasBar, VScrollBar.GetRects())) VScrollBar.Paint();
    }
  }
  return n;
}

// Returns 0 for an invalid index and 1 after removing the item. The refresh argument defaults to
// 1; passing 0 skips the layout, for batches of deletions.
int SkinListView::DeleteItem(int index, std::optional<int> refresh) {
  if (!ValidItem(index)) return 0;
  // Indexes that named the removed item become 0, and higher ones drop by one.
  for (int* stored : {&SelectedItem, &PreviousSelectedItem, &PreviousHotItem, &HotItem}) ShiftDown(*stored, index);
  if (EditorRow == index && Editor) {
    EditorShown = 0;
    ShowWindow(Editor, SW_HIDE);
  }
  ShiftDown(EditorRow, index);
  // Removes the tool whose id equals the count before erasing, that is the highest index.
  Tooltip.DeleteTool(static_cast<UINT>(GetItemCount()));
  Items.erase(Items.begin() + (index - 1));
  if (refresh.value_or(1) != 0) Refresh();
  return 1;
}

void SkinListView::ClearItems() {
  // Tools are removed by item index from 1 to the count before the items go.
  for (int i = 1; i <= GetItemCount(); ++i) Tooltip.DeleteTool(static_cast<UINT>(i));
  Items.clear();
  SelectedItem = PreviousSelectedItem = HotItem = PreviousHotItem = 0;
  if (EditorRow && Editor) {
    EditorShown = 0;
    ShowWindow(Editor, SW_HIDE);
  }
  EditorRow = 0;
  // The fifth argument is the position; the emptied list puts the vertical bar back to 1.
  VScrollBar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
  Refresh();
}

// Column 1, an absent column and icon mode all write the item's own title, picture and
// description, and other columns write cell column - 2. Returns 0 for an invalid row or column.
int SkinListView::SetCell(int row, std::optional<int> column, std::optional<qm::Text> text,
                          std::optional<qm::ByteBuffer> picture, std::optional<qm::Text> description) {
  if (!ValidItem(row)) return 0;
  ListViewItem& item = Item(row);
  // A row is drawn again only when something in it changed: filling a list sets blank cells blank.
  bool changed = false;
  // Assigns only on a difference, so that the row is drawn again only when something in it
  // changed.
  auto put = [&changed](auto& to, auto&& value) {
    if (to == value) return;
    to = std::forward<decltype(value)>(value);
    changed = true;
  };
  if (Mode != ListReportMode || !column || *column == 1) {
    if (text) put(item.Title, std::move(*text));
    // Bytes are compared with the current picture before SharedPicture builds one.
    if (picture && !(item.Picture == *picture)) {
      item.Picture = SharedPicture(std::move(*picture));
      changed = true;
    }
    if (description && Mode == ListReportMode) put(item.Description, std::move(*description));
  } else {
    if (!ValidColumn(*column)) return 0;
    // Items inserted before the attach get their cells on first use.
    if (item.SubItems.size() < Columns.size() - 1) item.SubItems.resize(Columns.size() - 1, BlankCell());
    // Column 2 maps to SubItems[0].
    ListViewSubItem& cell = item.SubItems[static_cast<size_t>(*column - 2)];
    // For a cell, an absent text or picture clears it rather than keeping the old one.
    put(cell.Text, text.value_or(qm::Text{}));
    put(cell.Picture, picture.value_or(qm::ByteBuffer{}));
  }
  if (changed) Redraw(row);
  return 1;
}

// ---- Layout ----

void SkinListView::KeepPositionInRange(SkinScrollBar& bar) {
  // Clamps the position into the range whichever way round Minimum and Maximum lie: with 1 and 50,
  // a position of 80 becomes 50.
  bar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
               std::clamp(bar.Position(), std::min(bar.Minimum, bar.Maximum), std::max(bar.Minimum, bar.Maximum)));
}

void SkinListView::FollowBar(SkinScrollBar& bar, int shown) {
  // The new lengths and a range that may have moved the position: the bar's parts and thumb
  // follow at once, so that its hit test matches before the next paint.
  bar.Layout();
  // A thumb being dragged follows the pointer, not the position.
  if (!(bar.ButtonDown && bar.PressedPart == ScrollDrag)) bar.PlaceThumb();
  bar.SetShown(shown != 0);
}

void SkinListView::LayOut(std::optional<int> first) {
  // Does nothing unless LaysOut allows it.
  if (!LaysOut()) return;
  if (Mode == ListIconMode) {
    // The bar comes first because it sets IconColumns, the gaps and the position that LayoutIcons
    // places items by.
    UpdateIconScrollBar();
    // The first argument is not passed on here, so icon mode always lays out from the first item
    // reaching the top.
    LayoutIcons();
  } else {
    LayoutReport(first);
  }
}

// Example with Width 300, SpacingX 10 and cell width 74: (300 - 19 - 10) / 74 = 3.66 gives 3
// columns. With Height 200, SpacingY 5 and pitch 75: 195 / 75 = 2.6 gives 2, and the remainder 200
// mod 75 = 50 makes 3 visible rows. For 10 items there are 4 rows, and the gap is (300 - 25 - 10 -
// 222) / 2 = 21.5.
void SkinListView::UpdateIconScrollBar() {
  // Returns with no window, and for zero or negative cell width, which would make the column count
  // divide by zero.
  if (!window_ || IconCellWidth <= 0 || IconCellHeight < 0) return;
  LaidOutCount = GetItemCount();
  IconColumns = static_cast<int>(Floor(static_cast<double>(Width - 19 - SpacingX) / IconCellWidth));
  // A window narrower than one cell still gets one column.
  if (IconColumns <= 0) IconColumns = 1;
  const double cellPitch = IconCellHeight + 1;
  VisibleRows = static_cast<int>(Floor((Height - SpacingY) / cellPitch));
  if (HasRemainder(Height, cellPitch)) ++VisibleRows;
  IconRows = LaidOutCount / IconColumns;
  if (LaidOutCount % IconColumns != 0) ++IconRows;
  // With a single column the horizontal gap keeps its previous value.
  if (IconColumns > 1)
    IconGapX = static_cast<float>(static_cast<double>(Width - 25 - SpacingX - IconColumns * IconCellWidth) /
                                  (IconColumns - 1));
  const bool needed = IconRows > VisibleRows || Exceeds(IconRows * cellPitch + SpacingY, Height);
  if (needed) {
    VScrollShown = 1;
    VScrollBar.SetTrackLength(Trunc(Height - 2));
    // In the example above the maximum is Trunc(4 * 75 - 195) = 105 and the page is 195.
    VScrollBar.SetRange(std::nullopt, Trunc(IconRows * cellPitch - (Height - SpacingY)), std::nullopt,
                        Trunc(Height - SpacingY));
    KeepPositionInRange(VScrollBar);
  } else {
    VScrollShown = 0;
    VScrollBar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
  }
  if (Mode == ListIconMode && VScrollShown) {
    RECT bar = VScrollBar.GetRects().Bar;
    double content = static_cast<double>(IconRows) * IconCellHeight + 1;
    // The thumb is the bar length less 30, scaled by shown height over content height, and never
    // below 10. A 198-pixel bar with content 4 * 74 + 1 = 297 gives 168 * 195 / 297, which is 110.
    int thumb = Trunc((bar.bottom - bar.top - 30) * static_cast<double>(Height - SpacingY) / content);
    VScrollBar.SetThumbLength(std::max(thumb, 10));
  }
  FollowBar(VScrollBar, VScrollShown);
}

// Computes an item's rectangle from the placement snapshot alone, without touching the item. In
// report mode, with top 21, row height 26 and position 40, item 3 gets y = 21 + 52 - 40 = 33. In
// icon mode with 3 columns, item 5 lands in column 2 of row 1.
graphics::RectF SkinListView::PlacedRect(int item) const {
  const Placement& p = placement_;
  graphics::RectF r;
  if (p.mode == ListReportMode) {
    double y = p.top + static_cast<double>(item - 1) * p.rowHeight;
    y -= p.position;
    // A report row is as wide as all columns together.
    r = {static_cast<float>(p.x), static_cast<float>(y), static_cast<float>(p.total), static_cast<float>(p.rowHeight)};
  } else if (p.columns > 0) {
    const int c = (item - 1) % p.columns + 1;
    const int row = (item - 1) / p.columns;
    r.X = static_cast<float>(p.spacingX + (c - 1) * (p.cellWidth + static_cast<double>(p.gapX)));
    r.Y = static_cast<float>(p.spacingY + row * (p.cellHeight + static_cast<double>(p.gapY)) - p.position);
    r.Width = static_cast<float>(p.cellWidth);
    r.Height = static_cast<float>(p.cellHeight);
  }
  return r;
}

// Gives the first item whose rectangle can reach the client's top edge. In report mode, position
// 100, top 21 and row height 26 give floor(79 / 26) = 3. In icon mode, position 200, spacing 5,
// cell 74 and pitch 75 give row 1, so the first item of the second row.
int SkinListView::FirstReaching() const {
  // An item above it ends above the client's top edge, where nothing is drawn or hit.
  const Placement& p = placement_;
  if (p.mode == ListReportMode) {
    if (p.rowHeight <= 0) return 1;
    return std::max(1, static_cast<int>(std::floor((p.position - p.top) / p.rowHeight)));
  }
  const double pitch = p.cellHeight + static_cast<double>(p.gapY);
  if (p.columns <= 0 || pitch <= 0) return 1;
  const int row = std::max(0, static_cast<int>(std::floor((p.position - p.spacingY - p.cellHeight) / pitch)));
  return row * p.columns + 1;
}

// Items outside the laid-out range, once a placement exists, get their rectangle from the
// snapshot, so callers see positions for rows that were never stored.
graphics::RectF SkinListView::CurrentRect(int item) const {
  return IsLaidOut(item) || !placement_.valid ? Item(item).Rect : PlacedRect(item);
}

template <typename Place>
void SkinListView::PlaceItems(bool samePlacement, std::optional<int> first, Place place) {
  const int count = LaidOutItems();
  const int from = first.value_or(0);
  int start = FirstReaching();
  int lowest = start;
  // Under an unchanged placement the items laid out before `from` stay where they are.
  if (samePlacement && from >= 1 && from <= count && from > laidFirst_) {
    // Past the item that lay below the bottom every item lies below it too.
    if (from > laidLast_ + 1) return;
    lowest = laidFirst_;
    start = from;
  }
  laidFirst_ = lowest;
  // Leaves the range ending before start, which stays empty when start is past the count.
  laidLast_ = start - 1;
  for (int i = start; i <= count; ++i) {
    laidLast_ = i;
    if (place(i)) break;
  }
}

void SkinListView::LayoutIcons(std::optional<int> first) {
  if (!window_ || IconColumns <= 0) return;
  RECT client{};
  GetClientRect(window_, &client);
  Placement next;
  next.valid = true;
  next.mode = ListIconMode;
  next.columns = IconColumns;
  next.cellWidth = IconCellWidth;
  next.cellHeight = IconCellHeight;
  next.spacingX = SpacingX;
  next.spacingY = SpacingY;
  next.gapX = IconGapX;
  next.gapY = IconGapY;
  next.position = VScrollBar.Position();
  next.bottom = client.bottom;
  // The snapshot includes the bar position and the client bottom, so scrolling or resizing forces
  // a full layout.
  const bool same = next == placement_;
  placement_ = next;
  PlaceItems(same, first, [&](int i) {
    graphics::RectF& rect = Item(i).Rect;
    rect = PlacedRect(i);
    return Exceeds(rect.Y, client.bottom);
  });
}

void SkinListView::LayoutReport(std::optional<int> first) {
  if (!window_ || Mode != ListReportMode) return;
  RECT client{};
  GetClientRect(window_, &client);
  const int columns = static_cast<int>(Columns.size());
  if (columns == 1)
    Columns[0].Width = Trunc(VScrollShown ? Width - SpacingX - 20 : Width - SpacingX - 2);
  double total = 0;
  for (const auto& column : Columns) total += column.Width;
  // Example: Width 300, SpacingX 1 and a vertical bar leave 281, so columns totalling 290 need the
  // horizontal bar.
  HScrollShown = Exceeds(total, VScrollShown ? Width - SpacingX - 18 : Width - SpacingX) ? 1 : 0;

  LaidOutCount = GetItemCount();
  // A row height below 1 lays rows out one pixel apart rather than dividing by zero.
  const int rowHeight = std::max(RowHeight, 1);
  // Example: Height 300 and SpacingY 1 give 281; with rows of 26 that is 10.8, so 10, and the
  // remainder 21 makes 11 visible rows.
  const double rowsArea = Height - SpacingY - 18;
  VisibleRows = static_cast<int>(Floor(rowsArea / rowHeight));
  if (HasRemainder(rowsArea, rowHeight)) ++VisibleRows;

  const double content = static_cast<double>(LaidOutCount) * rowHeight;
  bool needed = false;
  if (HScrollShown) {
    VScrollBar.SetTrackLength(Trunc(Height - SpacingY - 20));
    // The vertical decision uses the horizontal bar just decided, whose 18 pixels shorten the
    // rows' area.
    needed = LaidOutCount > VisibleRows || Exceeds(content + SpacingY + 18, Height);
  } else {
    VScrollBar.SetTrackLength(Trunc(Height - SpacingY - 2));
    needed = LaidOutCount > VisibleRows || Exceeds(content + SpacingY, Height);
  }
  if (needed) {
    VScrollShown = 1;
    double visible = Height - SpacingY - (HScrollShown ? 18 : 0) - (ShowHeader ? HeaderHeight : 0);
    // Example: 20 rows of 26 make content 520; with Height 300, SpacingY 1, no horizontal bar and
    // a 20-pixel header, visible is 279 and the maximum is 241.
    VScrollBar.SetRange(std::nullopt, Trunc(content - visible), std::nullopt, Trunc(visible));
    KeepPositionInRange(VScrollBar);
  } else {
    VScrollShown = 0;
    VScrollBar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
  }

  if (HScrollShown) {
    const int across = VScrollShown ? Width - SpacingX - 18 : Width - SpacingX - 2;
    const double shownWidth = VScrollShown ? Width - SpacingX - 18 : Width - SpacingX;
    HScrollBar.SetTrackLength(across);
    // The maximum is how far the columns' total reaches past the shown width.
    HScrollBar.SetRange(std::nullopt, Trunc(total - shownWidth));
    KeepPositionInRange(HScrollBar);
  } else {
    HScrollBar.SetRange(std::nullopt, std::nullopt, std::nullopt, std::nullopt, 1);
  }

  double offset = 0;
  for (int j = 1; j <= columns; ++j) {
    ListViewColumn& column = Column(j);
    // Header rectangles scroll with the horizontal position: with SpacingX 1 and position 0, the
    // first column starts at x 2. PlaceEditor places the editor from these rectangles.
    column.Rect = {static_cast<float>(SpacingX + offset - HScrollBar.Position() + 1), static_cast<float>(SpacingY),
                   static_cast<float>(column.Width), static_cast<float>(HeaderHeight)};
    offset += column.Width;
  }

  Placement next;
  next.valid = true;
  next.mode = ListReportMode;
  // Rows shift by the horizontal position only while that bar is shown.
  next.x = HScrollShown ? SpacingX - HScrollBar.Position() + 1 : SpacingX;
  next.top = SpacingY + (ShowHeader ? HeaderHeight : 0);
  // Without a vertical bar rows start at the top regardless of the bar's stored position.
  next.position = VScrollShown ? VScrollBar.Position() : 0;
  next.rowHeight = RowHeight;
  next.total = total;
  next.bottom = client.bottom;
  const bool same = next == placement_;
  placement_ = next;
  PlaceItems(same, first, [&](int i) {
    ListViewItem& item = Item(i);
    item.Rect = PlacedRect(i);
    const double x = item.Rect.X, y = item.Rect.Y;
    double cellOffset = 0;
    // A cell for column k + 1 starts after the widths of columns 1 to k: with widths 100 and 80,
    // column 2 starts at x + 100 and column 3 at x + 180. The loop stops at whichever runs out
    // first, the columns or the item's cells.
    for (int k = 1; k < columns && k <= static_cast<int>(item.SubItems.size()); ++k) {
      cellOffset += Column(k).Width;
      item.SubItems[static_cast<size_t>(k - 1)].Rect = {static_cast<float>(x + cellOffset), static_cast<float>(y),
                                                        static_cast<float>(Column(k + 1).Width),
                                                        static_cast<float>(RowHeight)};
    }
    return Exceeds(y, client.bottom);
  });

  if (VScrollShown) {
    RECT bar = VScrollBar.GetRects().Bar;
    double shown = Height - SpacingY - (HScrollShown ? 18 : 0);
    // Empty content takes the whole bar less 30 instead of dividing by zero.
    int thumb = content > 0 ? Trunc((bar.bottom - bar.top - 30) * shown / content) : bar.bottom - bar.top - 30;
    VScrollBar.SetThumbLength(std::max(thumb, 10));
  }
  if (HScrollShown) {
    RECT bar = HScrollBar.GetRects().Bar;
    double shown = Width - SpacingX - (VScrollShown ? 18 : 0);
    double wide = SpacingX + total;
    int thumb = wide > 0 ? Trunc((bar.right - bar.left - 30) * shown / wide) : bar.right - bar.left - 30;
    HScrollBar.SetThumbLength(std::max(thumb, 10));
  }
  // The bars follow only after all lengths and ranges are set.
  FollowBar(VScrollBar, VScrollShown);
  FollowBar(HScrollBar, HScrollShown);
  // Last, so that the editor follows the new column rectangles and row positions.
  PlaceEditor();
}

// ---- Columns ----

int SkinListView::InsertColumn(std::optional<int> width, std::optional<qm::Text> title,
                               std::optional<qm::ByteBuffer> picture, std::optional<int> clickable,
                               std::optional<qm::Colour> buttonColour, std::optional<int> position) {
  const int count = static_cast<int>(Columns.size());
  const int p = position.value_or(-1);
  // Report mode only, with the same position rule as InsertItem: -1 or absent appends, and 0,
  // below -1 or above the count return 0.
  if (Mode != ListReportMode || p == 0 || p > count || p < -1) return 0;
  ListViewColumn column;
  column.Width = width.value_or(50);
  column.Clickable = clickable.value_or(0);
  column.Title = title.value_or(qm::Text{});
  column.Picture = picture.value_or(qm::ByteBuffer{});
  // Only a column clickable with exactly 1 gets a button colour, which defaults to
  // kDefaultButtonColour.
  if (column.Clickable == 1) column.ButtonColour = static_cast<int>(buttonColour.value_or(kDefaultButtonColour));
  // Every item first holds one cell per column after the first, then gains the new one.
  for (auto& item : Items) item.SubItems.resize(static_cast<size_t>(std::max(count - 1, 0)), BlankCell());
  if (p == -1) {
    Columns.push_back(std::move(column));
    // A first column needs no cell, since the item's title is shown under column 1.
    if (count >= 1)
      for (auto& item : Items) item.SubItems.push_back(BlankCell());
  } else {
    Columns.insert(Columns.begin() + (p - 1), std::move(column));
    // Inserting at 1 leaves the title under the new first column and puts the blank cell at index
    // 0, which is column 2.
    const size_t cell = p == 1 ? 0 : static_cast<size_t>(p - 2);
    if (Columns.size() >= 2)
      for (auto& item : Items) item.SubItems.insert(item.SubItems.begin() + static_cast<std::ptrdiff_t>(cell), BlankCell());
  }
  Refresh();
  return 1;
}

// Each of these getters returns -1 for an invalid column.
int SkinListView::GetColumnWidth(int index) const { return ValidColumn(index) ? Column(index).Width : -1; }
int SkinListView::GetColumnAlignment(int index) const { return ValidColumn(index) ? Column(index).Alignment : -1; }
int SkinListView::GetHeaderAlignment(int index) const {
  return ValidColumn(index) ? Column(index).HeaderAlignment : -1;
}

int SkinListView::SetColumnWidth(int index, int width) {
  if (!ValidColumn(index)) return 0;
  Column(index).Width = width;
  Refresh();
  return 1;
}

int SkinListView::SetColumnAlignment(int index, int value) {
  if (!ValidColumn(index)) return 0;
  Column(index).Alignment = value;
  Refresh();
  return 1;
}

int SkinListView::SetHeaderAlignment(int index, int value) {
  // Header alignment can only be set while the header is shown.
  if (!ValidColumn(index) || !ShowHeader) return 0;
  Column(index).HeaderAlignment = value;
  Refresh();
  return 1;
}

void SkinListView::SetGridLines(int value) {
  if (Mode != ListReportMode) return;
  GridLines = value;
  Refresh();
}

int SkinListView::SetGridLineColour(qm::Colour colour) {
  // A grid colour is taken only in report mode with grid lines on, and otherwise 0 is returned.
  if (Mode != ListReportMode || GridLines == 0) return 0;
  GridColour = colour;
  Refresh();
  return 1;
}

// Neither this nor SetColumnColours calls Refresh or Redraw.
void SkinListView::SetColumnTitle(int index, const qm::Text& title, std::optional<qm::ByteBuffer> picture) {
  if (!ValidColumn(index)) return;
  Column(index).Title = title;
  if (picture) Column(index).Picture = *picture;
}

int SkinListView::SetColumnColours(int index, std::optional<int> textColour, std::optional<int> backColour) {
  if (!ValidColumn(index)) return 0;
  if (textColour) Column(index).TextColour = *textColour;
  if (backColour) Column(index).BackColour = *backColour;
  return 1;
}

// ---- Look ----

void SkinListView::Redraw(int index) {
  // Draws one item at once without invalidating the window; invalid indexes are skipped, and so is
  // everything while LaysOut is false.
  if (!ValidItem(index) || !LaysOut()) return;
  graphics::Graphics graphics;
  if (Mode == ListReportMode)
    DrawRow(index, graphics, false);
  else
    DrawIconCell(index, graphics, false);
}

void SkinListView::Refresh() {
  if (!window_) return;  // a detached list lays out and draws nothing
  SizeDirty = 1;
  LayOut();
  InvalidateRect(window_, nullptr, FALSE);
}

// Sets the opacity of hot and selected highlights, which start at 30 and 60 on attach.
void SkinListView::SetHighlightAlphas(int hotAlpha, int selectedAlpha) {
  HotAlpha = hotAlpha;
  SelectedAlpha = selectedAlpha;
}

void SkinListView::SetSelectedTextColour(qm::Colour colour) { SelectedTextColour = colour; }

void SkinListView::SetTextColours(std::optional<qm::Colour> textColour, std::optional<qm::Colour> selectedTextColour) {
  if (textColour) TextColour = *textColour;
  if (selectedTextColour) SelectedTextColour = *selectedTextColour;
  Refresh();
}

// With no column, the title and every existing cell get the colours; column 1 is the title only;
// other columns pad the cells first. An absent colour keeps the current one. Returns 0 outside
// report mode or for an invalid row or column.
int SkinListView::SetCellColours(int row, std::optional<int> column, std::optional<int> textColour,
                                 std::optional<int> backColour) {
  if (Mode != ListReportMode || (column && !ValidColumn(*column)) || !ValidItem(row)) return 0;
  ListViewItem& item = Item(row);
  auto paint = [&](int& text, int& back) {
    if (textColour) text = *textColour;
    if (backColour) back = *backColour;
  };
  if (!column) {
    paint(item.TextColour, item.BackColour);
    for (auto& cell : item.SubItems) paint(cell.TextColour, cell.BackColour);
  } else if (*column == 1) {
    paint(item.TextColour, item.BackColour);
  } else {
    if (item.SubItems.size() < Columns.size() - 1) item.SubItems.resize(Columns.size() - 1, BlankCell());
    ListViewSubItem& cell = item.SubItems[static_cast<size_t>(*column - 2)];
    paint(cell.TextColour, cell.BackColour);
  }
  Redraw(row);
  return 1;
}

// ---- Queries and selection ----

int SkinListView::GetSelectedItems(qm::Array<std::int32_t>& rows) const {
  int n = 0;
  for (int i = 1; i <= GetItemCount(); ++i)
    if (Item(i).Selected) {
      rows.Append(i);
      ++n;
    }
  return n;
}

// In single selection, selecting an item deselects and redraws the previous one, and deselecting
// clears both stored indexes. In multiple selection, deselecting the tracked item moves tracking
// to the lowest still selected: with 2 and 5 selected and 5 tracked, deselecting 5 tracks 2.
int SkinListView::SelectItem(int index, std::optional<int> selected) {
  if (!ValidItem(index)) return 0;
  const int on = selected.value_or(1);
  Item(index).Selected = on;
  Redraw(index);
  if (!MultiSelect && on && ValidItem(PreviousSelectedItem) && PreviousSelectedItem != index) {
    Item(PreviousSelectedItem).Selected = 0;
    Redraw(PreviousSelectedItem);
  }
  if (on) {
    SelectedItem = PreviousSelectedItem = index;
  } else if (!MultiSelect) {
    SelectedItem = PreviousSelectedItem = 0;
  } else if (SelectedItem == index) {
    SelectedItem = PreviousSelectedItem = FirstSelectedItem();
  }
  return 1;
}

int SkinListView::FirstSelectedItem() const {
  // In single selection there is nothing else to find, so this returns 0.
  if (!MultiSelect) return 0;
  for (int i = 1; i <= GetItemCount(); ++i)
    if (Item(i).Selected == 1) return i;
  return 0;
}

int SkinListView::IsItemSelected(int index) const { return ValidItem(index) ? Item(index).Selected : 0; }

// Returns -1 for an invalid index.
std::int32_t SkinListView::GetItemData(int index) const { return ValidItem(index) ? Item(index).Data : -1; }

int SkinListView::SetItemData(int index, std::int32_t value) {
  if (!ValidItem(index)) return 0;
  Item(index).Data = value;
  return 1;
}

// Icon mode ignores the column. For column c, cell c - 2 is read only when c - 1 is at most the
// cell count: with 3 columns and a row holding 1 cell, column 3 gives empty text.
qm::Text SkinListView::GetItemText(int index, std::optional<int> column) const {
  if (!ValidItem(index)) return {};
  const ListViewItem& item = Item(index);
  if (Mode != ListReportMode) return item.Title;
  const int c = column.value_or(1);
  if (c == 1) return item.Title;
  if (!ValidColumn(c) || static_cast<size_t>(c - 1) > item.SubItems.size()) return {};
  return item.SubItems[static_cast<size_t>(c - 2)].Text;
}

// Searches titles from start, which defaults to 1, to the end; returns -1 for empty text or an
// invalid start. With exact 0 it matches a prefix, so "ab" finds "abc" but not "a".
int SkinListView::FindItem(const qm::Text& text, std::optional<int> start, std::optional<int> exact) const {
  const int from = start.value_or(1);
  if (text.empty() || !ValidItem(from)) return -1;
  const bool whole = exact.value_or(1) != 0;
  for (int i = from; i <= GetItemCount(); ++i) {
    const qm::Text& title = Item(i).Title;
    if (whole ? title == text : title.compare(0, text.size(), text) == 0) return i;
  }
  return -1;
}

// Right and bottom are truncated from x + width and y + height, and items outside the laid-out
// range come from the placement snapshot.
RECT SkinListView::GetItemRect(int index) const {
  if (!ValidItem(index)) return RECT{0, 0, 0, 0};
  const graphics::RectF r = CurrentRect(index);
  return RECT{Trunc(r.X), Trunc(r.Y), Trunc(static_cast<double>(r.X) + r.Width),
              Trunc(static_cast<double>(r.Y) + r.Height)};
}

// ---- Cell editor ----

void SkinListView::AdoptEditor(HWND editor) {
  // Takes an editor only in report mode while attached. It is hidden, made a child of the list,
  // and moved to the origin at its own size without repainting.
  if (Mode != ListReportMode || !window_ || !IsWindow(editor)) return;
  Editor = editor;
  ShowWindow(editor, SW_HIDE);
  MakeChildWindow(editor, window_);
  RECT r{};
  GetWindowRect(editor, &r);
  MoveWindow(editor, 0, 0, r.right - r.left, r.bottom - r.top, FALSE);
}

// Absent arguments keep the stored row, column and shown state; an invalid row or column, or no
// editor, returns 0 and changes nothing. Example: a column rectangle at x 102 and 80 wide gives an
// editor at x 105 and 74 wide.
int SkinListView::PlaceEditor(std::optional<int> row, std::optional<int> column, std::optional<int> shown) {
  if (Mode != ListReportMode) return 0;
  const int r = row.value_or(EditorRow);
  const int c = column.value_or(EditorColumn);
  const int s = shown.value_or(EditorShown);
  if (!ValidItem(r) || !ValidColumn(c) || !Editor) return 0;
  EditorRow = r;
  EditorColumn = c;
  EditorShown = s;
  const graphics::RectF& cell = Column(c).Rect;
  const int x = Trunc(cell.X + 3.0);
  const int width = Trunc(cell.Width - 6.0);
  // A row off screen takes its editor off screen with it.
  const int y = Trunc((RowHeight - kEditorHeight) / 2.0 + CurrentRect(r).Y);
  MoveWindow(Editor, x, y, width, kEditorHeight, FALSE);
  // SW_SHOWNA shows the editor without activating it.
  ShowWindow(Editor, s ? SW_SHOWNA : SW_HIDE);
  return 1;
}

// ---- What the application's tests read ----

RECT SkinListView::CellRect(int row, int column) const {
  const RECT none{0, 0, 0, 0};
  if (!window_ || !ValidItem(row) || !ValidColumn(column)) return none;
  if (!IsLaidOut(row)) return none;
  const ListViewItem& item = Item(row);
  graphics::RectF cell = item.Rect;
  if (column == 1) {
    // The item's rectangle spans all columns, so column 1 is narrowed to that column's width.
    cell.Width = static_cast<float>(Column(1).Width);
  } else {
    if (static_cast<size_t>(column - 1) > item.SubItems.size()) return none;
    cell = item.SubItems[static_cast<size_t>(column - 2)].Rect;
  }
  RECT r{Trunc(cell.X), Trunc(cell.Y), Trunc(static_cast<double>(cell.X) + cell.Width),
         Trunc(static_cast<double>(cell.Y) + cell.Height)};
  RECT client{}, shown{};
  GetClientRect(window_, &client);
  if (!IntersectRect(&shown, &r, &client)) return none;
  return r;
}

// ---- Window procedure ----

LRESULT CALLBACK SkinListView::WindowProcEntry(SkinListView* const* self, HWND hwnd, UINT msg, WPARAM wp,
                                               LPARAM lp) {
  // The thunk passes a pointer to the stored object pointer, which is dereferenced before
  // forwarding.
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

// Forwards the bar's new position to OnScroll and always returns 0.
std::int32_t CALLBACK SkinListView::OnScrollEntry(SkinListView* const* self, std::int32_t position) {
  (*self)->OnScroll(position);
  return 0;
}

}  // namespace skin
