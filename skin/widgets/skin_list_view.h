#pragma once
// The owner-drawn report list attached to an existing list window. In this plain form the
// rows, texts and cells are shown by the system list it is attached to; clicks on clickable
// cells and right-button releases over rows are reported without changing the selection.
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/array.h"
#include "common/colour.h"
#include "common/skin_callback.h"
#include "common/text.h"
#include "skin/frame/method_thunk.h"
#include "skin/frame/window_proc_hook.h"
#include "skin/tooltip_window.h"
#include "skin/widgets/skin_scroll_bar.h"

namespace skin {

struct ListViewSubItem {
  qm::Text Text;
  qm::ByteBuffer Picture;
};

struct ListViewItem {
  qm::Text Title;
  qm::Text SecondText;
  qm::ByteBuffer Picture;
  std::int32_t Option = 0;
  qm::Text Extra;
  std::int32_t UserValue = 0;
  bool Selected = false;
  std::vector<ListViewSubItem> Cells;  // columns 2.. of the row
};

struct ListViewColumn {
  int Width = 50;
  qm::Text Title;
  qm::ByteBuffer Picture;
  int Clickable = 0;
  qm::Colour Colour = 0x00DDCA22;
};

class SkinListView {
 public:
  SkinListView();   // builds the members, then runs Init
  ~SkinListView();  // runs FreeMembers
  SkinListView(const SkinListView&) = delete;
  SkinListView& operator=(const SkinListView&) = delete;

  void Init();  // builds the window-procedure and scroll thunks
  // Takes the list's and the bars' procedures out of the window's chain before their thunks go.
  void FreeMembers();

  // Hooks the window after the two bars, so that its messages reach the list, the vertical
  // bar, the horizontal bar and then the window's own procedure.
  void AttachReportMode(HWND window, std::optional<int> rowHeight = std::nullopt,
                        std::optional<int> header = std::nullopt, std::optional<int> multipleSelection = std::nullopt,
                        std::optional<int> displayOption = std::nullopt, std::optional<int> gridLines = std::nullopt,
                        std::optional<int> secondDisplayOption = std::nullopt,
                        std::optional<qm::Colour> backgroundColour = std::nullopt,
                        std::optional<int> backgroundAlpha = std::nullopt,
                        std::optional<qm::Colour> textColour = std::nullopt);
  void InsertColumn(std::optional<int> width = std::nullopt, std::optional<qm::Text> title = std::nullopt,
                    std::optional<qm::ByteBuffer> picture = std::nullopt, std::optional<int> clickable = std::nullopt,
                    std::optional<qm::Colour> colour = std::nullopt, std::optional<int> position = std::nullopt);
  int SetColumnWidth(int column, int width);
  void SetCellClickCallback(qm::SkinCallback callback);
  void SetRightClickCallback(qm::SkinCallback callback);
  void ClearItems();
  int InsertItem(std::optional<int> position = std::nullopt, std::optional<qm::ByteBuffer> picture = std::nullopt,
                 std::optional<qm::Text> title = std::nullopt, std::optional<qm::Text> secondText = std::nullopt,
                 std::optional<std::int32_t> option = std::nullopt, std::optional<qm::Text> extra = std::nullopt,
                 std::optional<std::int32_t> userValue = std::nullopt);
  bool SetCell(int row, std::optional<int> column = std::nullopt, std::optional<qm::Text> text = std::nullopt,
               std::optional<qm::ByteBuffer> picture = std::nullopt, std::optional<qm::Text> thirdText = std::nullopt);
  std::int32_t GetItemData(int row) const;
  bool SelectItem(int row, std::optional<bool> select = std::nullopt);
  int GetSelectedItems(qm::Array<std::int32_t>& rows) const;

  HWND Window() const { return window_; }
  bool ReportMode() const { return reportMode_; }
  int RowCount() const { return static_cast<int>(items_.size()); }
  int ColumnCount() const { return static_cast<int>(columns_.size()); }
  int ColumnWidth(int column) const;
  // Text a row shows in a column (1-based); empty when there is no such cell.
  qm::Text CellText(int row, int column) const;
  // Client rectangle of a cell as the list shows it; empty when it is not shown.
  RECT CellRect(int row, int column) const;

  // A bar changed its position: the list is laid out and painted again.
  void OnScroll(std::int32_t position);

  SkinVScrollBar VScrollBar;
  SkinHScrollBar HScrollBar;
  TooltipWindow Tooltip;
  std::uintptr_t WindowProcAddress = 0;
  std::uintptr_t OnScrollAddress = 0;  // the bars' change callback

 private:
  static LRESULT CALLBACK WindowProcEntry(SkinListView* const* self, HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  static std::int32_t CALLBACK OnScrollEntry(SkinListView* const* self, std::int32_t position);
  LRESULT WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
  void Detach();
  bool HitCell(int x, int y, int& row, int& column) const;
  void ShowRow(int row);          // writes every text of the row into the list window
  void ShowSelection(int row);    // writes the row's selected state into the list window
  void ReadSelectionFromList();   // after keyboard moves inside the list window
  int ImageOf(const qm::ByteBuffer& picture);
  static qm::Text ShownTitle(const ListViewItem& item);

  MethodThunk WindowProcThunk;
  MethodThunk OnScrollThunk;
  WindowProcHook hook_;
  HWND window_ = nullptr;
  bool reportMode_ = false;
  int rowHeight_ = 26;
  int header_ = 1;
  int multipleSelection_ = 1;
  int gridLines_ = 0;
  qm::Colour backgroundColour_ = 0xFFFFFF;
  int backgroundAlpha_ = 0;
  qm::Colour textColour_ = 0;
  std::vector<ListViewItem> items_;
  std::vector<ListViewColumn> columns_;
  HIMAGELIST images_ = nullptr;
  std::vector<std::pair<qm::ByteBuffer, int>> imageCache_;  // pictures already in images_
  qm::SkinCallback cellClickCallback_ = nullptr;
  qm::SkinCallback rightClickCallback_ = nullptr;
  int currentSelection_ = 0;
};

}  // namespace skin
