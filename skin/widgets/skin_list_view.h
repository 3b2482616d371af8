#pragma once
// The owner-drawn list attached to an existing window, in icon mode (pictures with titles in
// a grid of cells) or report mode (rows split into columns, an optional header line, a second
// text under the title, clickable cells). It owns its two scroll bars, which it lays out and
// which report scrolling back to it, and a tooltip window. Rows, columns and cells are
// numbered from 1; a position outside its list is refused through the result.
//
// The host window is a plain borderless child: the list takes its painting and pointer input
// and passes every message on to it afterwards (painting and erasing excepted).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <list>
#include <memory>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "common/array.h"
#include "common/colour.h"
#include "common/skin_callback.h"
#include "common/text.h"
#include "graphics/gdiplus_base.h"
#include "graphics/image.h"
#include "skin/frame/method_thunk.h"
#include "skin/frame/window_proc_hook.h"
#include "skin/tooltip_window.h"
#include "skin/widgets/skin_scroll_bar.h"

namespace graphics {
class Graphics;
}

namespace skin {

class KeptForegrounds;

namespace list_paint {
class ListTextKit;
struct Box;
}

// `ListViewMode`.
enum ListViewMode : int { ListIconMode = 0, ListReportMode = 2 };

// Colours below 0 inherit (cell, then column, then list).
constexpr int kInheritColour = -1;
constexpr qm::Colour kDefaultDescriptionColour = 0x00606060;
constexpr qm::Colour kDefaultButtonColour = 0x00DDCA22;
// Height of the button a clickable cell draws and takes presses on.
constexpr int kCellButtonHeight = 20;

// Size of a measured text, truncated to whole pixels.
struct TextSize {
  int Width = 0;
  int Height = 0;
};
// The size GDI+ gives the text laid out in a box of the given size (wrapping inside it).
TextSize MeasureText(const qm::Text& text, const qm::Text& face, int size, int style, int boxWidth, int boxHeight);

// A cell of columns 2 and up; sub-item k of an item belongs to column k + 1.
struct ListViewSubItem {
  graphics::RectF Rect;
  qm::ByteBuffer Picture;
  qm::Text Text;
  int BackColour = kInheritColour;
  int TextColour = kInheritColour;
  int Hot = 0;
};

// An item's picture bytes. A long list mostly repeats one or two pictures, and a copy of the
// bytes per row cost more than the rest of an insert: rows given equal bytes share one copy.
class ListPicture {
 public:
  ListPicture() = default;
  // Implicit both ways: an item's picture is set and read as bytes.
  ListPicture(qm::ByteBuffer bytes)
      : bytes_(bytes.empty() ? nullptr : std::make_shared<const qm::ByteBuffer>(std::move(bytes))) {}
  const qm::ByteBuffer& Bytes() const { return bytes_ ? *bytes_ : None(); }
  operator const qm::ByteBuffer&() const { return Bytes(); }
  bool empty() const { return !bytes_; }
  // The same bytes, shared rather than copied.
  bool Shares(const ListPicture& other) const { return bytes_ == other.bytes_; }
  friend bool operator==(const ListPicture& a, const qm::ByteBuffer& b) { return a.Bytes() == b; }

 private:
  static const qm::ByteBuffer& None() {
    static const qm::ByteBuffer none;
    return none;
  }
  std::shared_ptr<const qm::ByteBuffer> bytes_;
};

struct ListViewItem {
  graphics::RectF Rect;  // row (report) or cell (icon), after scrolling
  ListPicture Picture;
  qm::Text Title;
  std::int32_t Data = 0;
  qm::Text Description;
  qm::Text TipText;
  int DescriptionColour = 0;
  int Hot = 0;
  int Selected = 0;
  int BackColour = 0;
  int TextColour = 0;
  std::vector<ListViewSubItem> SubItems;
};

struct ListViewColumn {
  graphics::RectF Rect;  // the header cell; its X and Width also bound the column's cells
  int Width = 0;
  int Clickable = 0;
  int Alignment = 0;        // 0 near, 1 centre, 2 far
  int HeaderAlignment = 0;  // 0 left, 1 centre, 2 right
  qm::ByteBuffer Picture;
  qm::Text Title;
  int ButtonColour = 0;
  int BackColour = kInheritColour;
  int TextColour = kInheritColour;
};

class SkinListView {
 public:
  SkinListView();   // builds the members, then runs Init
  ~SkinListView();  // runs FreeMembers
  SkinListView(const SkinListView&) = delete;
  SkinListView& operator=(const SkinListView&) = delete;

  void Init();  // builds the window-procedure and scroll thunks
  // Takes the list's and the bars' procedures out of the window's chain, then frees the
  // thunks, the items and the columns.
  void FreeMembers();

  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  // A bar changed its position: the list is laid out and shown again.
  void OnScroll(std::int32_t position);

  // Attaching. Nothing happens while the list is attached. Icon mode: the window's messages
  // reach the vertical bar, then the list. Report mode: the list, the vertical bar, the
  // horizontal bar, then the window's own procedure.
  void AttachIconMode(HWND window, std::optional<int> multipleSelection = std::nullopt,
                      std::optional<int> border = std::nullopt, std::optional<qm::Colour> backColour = std::nullopt,
                      std::optional<int> backAlpha = std::nullopt, std::optional<qm::Colour> textColour = std::nullopt);
  void AttachReportMode(HWND window, std::optional<int> rowHeight = std::nullopt,
                        std::optional<int> header = std::nullopt, std::optional<int> multipleSelection = std::nullopt,
                        std::optional<int> hotTracking = std::nullopt, std::optional<int> gridLines = std::nullopt,
                        std::optional<int> border = std::nullopt, std::optional<qm::Colour> backColour = std::nullopt,
                        std::optional<int> backAlpha = std::nullopt,
                        std::optional<qm::Colour> textColour = std::nullopt);
  // Forgets the window, the items and the columns and detaches the bars; the procedure stays
  // in the chain (run while the window is being destroyed).
  void Detach();

  // Items.
  void SetRedrawOnInsert(std::optional<int> value = std::nullopt);
  // The new item's index; 0 for a position that is 0, past the end or below -1 (-1 appends).
  int InsertItem(std::optional<int> position = std::nullopt, std::optional<qm::ByteBuffer> picture = std::nullopt,
                 std::optional<qm::Text> title = std::nullopt, std::optional<qm::Text> description = std::nullopt,
                 std::optional<int> descriptionColour = std::nullopt, std::optional<qm::Text> tipText = std::nullopt,
                 std::optional<std::int32_t> data = std::nullopt);
  int DeleteItem(int index, std::optional<int> refresh = std::nullopt);
  void ClearItems();
  int SetCell(int row, std::optional<int> column = std::nullopt, std::optional<qm::Text> text = std::nullopt,
              std::optional<qm::ByteBuffer> picture = std::nullopt,
              std::optional<qm::Text> description = std::nullopt);

  // Layout.
  void UpdateIconScrollBar();
  void LayoutIcons(std::optional<int> first = std::nullopt);
  void LayoutReport(std::optional<int> first = std::nullopt);

  // Columns (report mode; refused in icon mode).
  int InsertColumn(std::optional<int> width = std::nullopt, std::optional<qm::Text> title = std::nullopt,
                   std::optional<qm::ByteBuffer> picture = std::nullopt, std::optional<int> clickable = std::nullopt,
                   std::optional<qm::Colour> buttonColour = std::nullopt, std::optional<int> position = std::nullopt);
  int GetColumnWidth(int index) const;
  int GetColumnAlignment(int index) const;
  int GetHeaderAlignment(int index) const;
  int SetColumnWidth(int index, int width);
  int SetColumnAlignment(int index, int value);
  int SetHeaderAlignment(int index, int value);
  void SetGridLines(int value);
  int SetGridLineColour(qm::Colour colour);
  void SetColumnTitle(int index, const qm::Text& title, std::optional<qm::ByteBuffer> picture = std::nullopt);
  int SetColumnColours(int index, std::optional<int> textColour = std::nullopt,
                       std::optional<int> backColour = std::nullopt);

  // Painting. A full paint draws everything into a new `MemoryDc` and copies it to `dc` (a
  // clipped window DC of its own when none is given); the row and header painters draw into
  // the existing `MemoryDc`. With `inPaint` false the painter prepares `graphics` on
  // `MemoryDc` itself, restores the background under what it draws, copies its area to the
  // window and deletes `graphics`.
  void Blit(HDC dc);
  void PaintReport(std::optional<HDC> dc = std::nullopt);
  void PaintIcons(std::optional<HDC> dc = std::nullopt);
  void DrawHeaderColumn(int column, graphics::Graphics& graphics, bool inPaint);
  bool IsRowVisible(int row) const;
  void DrawRow(int row, graphics::Graphics& graphics, bool inPaint);
  void FillBackground(graphics::Graphics& graphics, const RECT& rect) const;
  void DrawIconCell(int cell, graphics::Graphics& graphics, bool inPaint);

  // Pointer input. Hit results: an item, 0 for none, -1 for the header band; a column or 0.
  int HitTestItem(int x, int y) const;
  int HitTestColumn(int x, int y) const;
  // 1 when the press lies on the button of the hot clickable cell.
  int IsClickableCellAt(LPARAM lp) const;
  // The selection rules of a left press with the press's key state.
  void SelectAt(WPARAM keys, LPARAM lp);
  void ClearSelection();

  void Refresh();
  void SetHighlightAlphas(int hotAlpha, int selectedAlpha);
  // Off, the list draws every row with GDI+ and keeps no drawn foreground (pixel comparisons).
  void SetKeepsDrawing(bool keep);
  // What the list's kept drawings hold in memory (its bars' apart), and how many there are.
  size_t KeptBytes() const;
  size_t KeptDrawings() const;
  void SetSelectedTextColour(qm::Colour colour);
  void SetTextColours(std::optional<qm::Colour> textColour = std::nullopt,
                      std::optional<qm::Colour> selectedTextColour = std::nullopt);
  int SetCellColours(int row, std::optional<int> column = std::nullopt, std::optional<int> textColour = std::nullopt,
                     std::optional<int> backColour = std::nullopt);

  // Callbacks (0 unregisters).
  void SetCellClickCallback(qm::SkinCallback callback) { CellClickCallback = callback; }
  void SetItemClickCallback(qm::SkinCallback callback) { ItemClickCallback = callback; }
  void SetRightClickCallback(qm::SkinCallback callback) { RightClickCallback = callback; }
  void SetSelectionChangedCallback(qm::SkinCallback callback) { SelectionChangedCallback = callback; }
  void SetDoubleClickCallback(qm::SkinCallback callback) { DoubleClickCallback = callback; }

  // Queries and selection.
  int GetItemCount() const { return static_cast<int>(Items.size()); }
  int GetColumnCount() const { return Mode == ListReportMode ? static_cast<int>(Columns.size()) : 0; }
  int GetSelectedItems(qm::Array<std::int32_t>& rows) const;
  int SelectItem(int index, std::optional<int> selected = std::nullopt);
  int FirstSelectedItem() const;
  int IsItemSelected(int index) const;
  std::int32_t GetItemData(int index) const;
  qm::Text GetItemText(int index, std::optional<int> column = std::nullopt) const;
  int SetItemData(int index, std::int32_t value);
  int FindItem(const qm::Text& text, std::optional<int> start = std::nullopt,
               std::optional<int> exact = std::nullopt) const;
  int GetSelectedIndex() const { return SelectedItem; }
  RECT GetItemRect(int index) const;

  // Cell editor (report mode).
  void AdoptEditor(HWND editor);
  int PlaceEditor(std::optional<int> row = std::nullopt, std::optional<int> column = std::nullopt,
                  std::optional<int> shown = std::nullopt);

  // What the application's tests read.
  bool ReportMode() const { return Mode == ListReportMode; }
  int RowCount() const { return GetItemCount(); }
  int ColumnCount() const { return GetColumnCount(); }
  int ColumnWidth(int column) const { return GetColumnWidth(column); }
  // Client rectangle of a cell as the list shows it; empty when it is not shown.
  RECT CellRect(int row, int column) const;

  HWND Window() const { return window_; }

  int Mode = ListIconMode;
  int Width = 0, Height = 0;
  int ShowBorder = 0;
  int VScrollShown = 0, HScrollShown = 0;
  SkinVScrollBar VScrollBar;
  SkinHScrollBar HScrollBar;
  qm::Colour BackColour = 0;
  int BackAlpha = 0;
  qm::Colour TextColour = 0;
  HDC MemoryDc = nullptr;
  int MultiSelect = 0;
  int LeftButtonDown = 0;
  int SizeDirty = 0;
  std::uintptr_t WindowProcAddress = 0;
  int HotTracking = 0;
  int HotItem = 0, PreviousHotItem = 0;
  int HotColumn = 0, PreviousHotColumn = 0;
  int SelectedItem = 0;
  int PreviousSelectedItem = 0;
  qm::SkinCallback CellClickCallback;
  TooltipWindow Tooltip;
  std::uintptr_t OnScrollAddress = 0;  // the bars' change callback
  qm::SkinCallback ItemClickCallback, SelectionChangedCallback, DoubleClickCallback, RightClickCallback;
  int IconCellWidth = 0, IconCellHeight = 0;
  int IconPictureMaxWidth = 0, IconPictureMaxHeight = 0;
  float IconGapX = 0, IconGapY = 0;
  int IconColumns = 0, VisibleRows = 0, LaidOutCount = 0, IconRows = 0;
  int SpacingX = 0, SpacingY = 0;
  std::vector<ListViewItem> Items;      // item i at Items[i - 1]
  std::vector<ListViewColumn> Columns;  // column j at Columns[j - 1]
  int RowHeight = 0;
  int ShowHeader = 0;
  int HeaderHeight = 0;
  int GridLines = 0;
  qm::Colour GridColour = 0;
  int HotAlpha = 0, SelectedAlpha = 0;
  qm::Colour SelectedTextColour = 0;
  HWND Editor = nullptr;
  int EditorRow = 0, EditorColumn = 0, EditorShown = 0;
  int RedrawOnInsert = 0;

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinListView* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static std::int32_t CALLBACK OnScrollEntry(SkinListView* const* self, std::int32_t position);

  bool ValidItem(int index) const { return index >= 1 && index <= GetItemCount(); }
  bool ValidColumn(int index) const { return index >= 1 && index <= GetColumnCount(); }
  ListViewItem& Item(int index) { return Items[static_cast<size_t>(index - 1)]; }
  const ListViewItem& Item(int index) const { return Items[static_cast<size_t>(index - 1)]; }
  ListViewColumn& Column(int index) { return Columns[static_cast<size_t>(index - 1)]; }
  const ListViewColumn& Column(int index) const { return Columns[static_cast<size_t>(index - 1)]; }
  // What both attaches set up first: the window, the tooltip, the look and the size; false
  // (nothing changed) while attached or for no window.
  bool BeginAttach(HWND window, std::optional<int> multipleSelection, std::optional<int> border,
                   std::optional<qm::Colour> backColour, std::optional<int> backAlpha,
                   std::optional<qm::Colour> textColour);
  // Whether the list lays itself out: attached.
  bool LaysOut() const { return window_ != nullptr; }
  // Lays out by the mode: the icon grid, or the report rows from `first` on.
  void LayOut(std::optional<int> first = std::nullopt);
  // A standalone redraw of one item (row or cell by the mode).
  void Redraw(int index);
  // After a range is set: the position back into it.
  static void KeepPositionInRange(SkinScrollBar& bar);
  // After a layout: the bar lays out its parts, places its thumb and shows or hides.
  void FollowBar(SkinScrollBar& bar, int shown);
  // Items the paint and hit-test loops may visit: the last layout's, never past the end.
  int LaidOutItems() const { return std::min(LaidOutCount, GetItemCount()); }
  // The layouts place only the items that can reach the client area, from the first whose
  // bottom lies below the top edge to the first below the bottom edge: `laidFirst_` ..
  // `laidLast_`. Every other item keeps an old rectangle, and counts as not shown.
  bool IsLaidOut(int item) const { return item >= laidFirst_ && item <= LastLaidOut(); }
  int LastLaidOut() const { return std::min(laidLast_, LaidOutItems()); }
  // Where the last layout puts an item, whether or not it placed it.
  graphics::RectF PlacedRect(int item) const;
  // The first item whose rectangle can reach the client area under the given placement.
  int FirstReaching() const;
  // The rectangle an item has now: its own when laid out, else where the layout would put it.
  graphics::RectF CurrentRect(int item) const;
  // Places the items from `first` on (`place` says whether the item lies below the bottom, the
  // last one placed). Under the placement of the last layout the range of laid-out items grows
  // from `first`; otherwise it starts again at the first item that can reach the client area.
  template <typename Place>
  void PlaceItems(bool samePlacement, std::optional<int> first, Place place);
  // Whether a scroll bar owns a client point.
  bool BarAt(int x, int y) const;
  // Hot tracking of a WM_MOUSEMOVE at a client point.
  void TrackHot(int x, int y);
  // An item that stops being hot loses its flag and its cells' hot marks and is redrawn.
  void DropHot(int item);
  void OnLeftButtonDown(WPARAM keys, LPARAM lp);
  // The item shown inside the rows' area (selection redraws skip the others).
  bool InRowsArea(int item) const;
  // Paints by the mode: the full paint or the memory copy.
  void PaintFull(std::optional<HDC> dc = std::nullopt);
  // Drawing steps of a row.
  // `area`: what the row's kept drawings cover.
  void DrawHighlight(graphics::Graphics& g, const RECT& area, const ListViewItem& item, int alpha, double factor);
  void DrawCells(graphics::Graphics& g, const RECT& area, const ListViewItem& item, bool highlighted);
  // The hot or selected look over a whole icon cell: white, then the accent colour rising from
  // `alpha` - 30 at the top to `alpha` at the bottom, outlined at `alpha` + 30 (alphas wrap).
  void DrawCellHighlight(graphics::Graphics& g, const RECT& area, const list_paint::Box& b, int alpha);
  // What a full paint draws of one icon cell inside `clip` (its part of the rows' area, or
  // less), with a picture drawn by GDI held to `limit` when one is given.
  void DrawIconCellWithin(int cell, graphics::Graphics& g, const RECT& clip, const RECT* limit);
  // A solid fill of the row, kept.
  void FillKept(graphics::Graphics& g, const RECT& area, qm::Colour colour, int x, int y, int width, int height);
  // A picture drawn at a place and size, kept.
  void DrawPictureKept(graphics::Graphics& g, const RECT& area, const qm::ByteBuffer& bytes,
                       const graphics::Image& picture, float x, float y, float width, float height);
  // `MemoryDc` made anew from the ground under the client area and filled with the background;
  // false when no picture can be made.
  bool FreshMemoryDc(const RECT& client);
  // The two border rectangles of a list with `ShowBorder`.
  void DrawBorder(graphics::Graphics& g, const RECT& client);
  // Puts the ground back under a part of `MemoryDc` before it is drawn again.
  void RestoreGround(const RECT& rect);
  // The picture the bytes hold, decoded once for the rows that share it; null when they
  // hold none.
  const graphics::Image* PictureOf(const qm::ByteBuffer& bytes);
  // The icon handle of an icon file's picture, made once with the picture; null for other files.
  HICON IconOf(const qm::ByteBuffer& bytes);
  // The list's font and measured text sizes, made on first use and kept until the list lets
  // its window go.
  list_paint::ListTextKit& Texts();
  // The foregrounds of the list's drawings, kept until the list lets its window go.
  KeptForegrounds& Kept();
  // Everything kept between paints goes (a detach, the members' release).
  void ForgetKeptDrawing();

  MethodThunk WindowProcThunk;
  MethodThunk OnScrollThunk;
  WindowProcHook hook_;
  HWND window_ = nullptr;  // `Window`: 0 while detached
  // What places an item: the mode's metrics and scroll positions at the last layout. Items
  // laid out under one placement stay valid while the next layout has the same.
  struct Placement {
    bool valid = false;
    int mode = 0;
    double x = 0, top = 0, position = 0;  // report: row x, first row's top before scrolling
    int rowHeight = 0;
    double total = 0;
    int columns = 0, cellWidth = 0, cellHeight = 0, spacingX = 0, spacingY = 0;  // icon
    float gapX = 0, gapY = 0;
    int bottom = 0;
    bool operator==(const Placement&) const = default;
  };
  Placement placement_;
  int laidFirst_ = 1, laidLast_ = 0;
  bool plainGround_ = false;  // no skinned window above: `MemoryDc` lies on the window colour
  SIZE memorySize_{0, 0};      // the size `MemoryDc` was made at
  // Decoding a picture costs more than drawing its row, and a list's rows mostly share a few
  // pictures: the last few decoded ones are kept (a failed decode too, as a null picture).
  struct IconDeleter {
    void operator()(HICON icon) const { DestroyIcon(icon); }
  };
  struct DecodedPicture {
    std::uint64_t Name = 0;  // names the picture in kept drawings, the same for every decode
    std::shared_ptr<const qm::ByteBuffer> Bytes;
    std::unique_ptr<graphics::Image> Picture;
    bool IconTried = false;
    std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter> Icon;
  };
  DecodedPicture* KeptPicture(const qm::ByteBuffer& bytes);
  std::uint64_t PictureName(const qm::ByteBuffer& bytes);
  // The names of pictures in kept drawings. Pictures come from the server, and two of them
  // can share a hash: a name stands for the bytes themselves, equal bytes one name, any other
  // bytes another. A name outlives its decoded picture, so that a picture decoded again finds
  // what was kept of it; the least recently named go past a bound (a picture named again
  // then is kept again, and what was kept under its old name ages out).
  class PictureNames {
   public:
    std::uint64_t NameOf(const std::shared_ptr<const qm::ByteBuffer>& bytes);
    void Clear();

   private:
    struct Named {
      std::uint64_t hash = 0;
      std::uint64_t name = 0;
      std::shared_ptr<const qm::ByteBuffer> bytes;
    };
    std::list<Named> named_;  // most recently named first
    std::unordered_multimap<std::uint64_t, std::list<Named>::iterator> byHash_;
    size_t bytes_ = 0;
    std::uint64_t last_ = 0;
  };
  PictureNames pictureNames_;
  // The bytes as an item keeps them: the last picture given, when they are equal to it.
  ListPicture SharedPicture(qm::ByteBuffer bytes);
  ListPicture lastPicture_;
  std::vector<DecodedPicture> pictures_;
  std::unique_ptr<list_paint::ListTextKit> texts_;
  std::unique_ptr<KeptForegrounds> kept_;
  bool keepsDrawing_ = true;
};

}  // namespace skin
