#pragma once
// Shows a skin list's rows in the system report list it is attached to, for hosts that are
// still a system list ("SysListView32"): the system list draws the rows, their pictures,
// texts and selection, and finds the cell under a point. The skin list keeps the model.
#include <windows.h>
#include <commctrl.h>

#include <utility>
#include <vector>

#include "common/colour.h"
#include "common/text.h"

namespace skin {

class SystemListMirror {
 public:
  struct Look {
    int RowHeight = 26;
    int Header = 1;
    int MultiSelect = 1;
    int GridLines = 0;
    qm::Colour BackColour = 0xFFFFFF;
    qm::Colour TextColour = 0;
  };

  // True for a window of the system list class.
  static bool IsSystemList(HWND window);

  SystemListMirror(HWND window, const Look& look);
  ~SystemListMirror();
  SystemListMirror(const SystemListMirror&) = delete;
  SystemListMirror& operator=(const SystemListMirror&) = delete;

  // Positions are 1-based, as in the skin list.
  void InsertColumn(int at, const qm::Text& title, int width);
  void SetColumnWidth(int column, int width);
  void InsertRow(int at);
  void DeleteRow(int row);
  void Clear();
  // Writes a row's texts (column 1 first), picture and selection.
  void ShowRow(int row, const std::vector<qm::Text>& texts, const qm::ByteBuffer& picture, bool selected);
  void ShowSelection(int row, bool selected);
  bool IsSelected(int row) const;
  // The row and column under a client point; false over no row.
  bool HitCell(int x, int y, int rowCount, int& row, int& column) const;
  // The cell as the system list shows it; empty when it is not shown.
  RECT CellRect(int row, int column, int firstColumnWidth) const;

 private:
  int ImageOf(const qm::ByteBuffer& picture);

  HWND window_;
  qm::Colour backColour_;
  HIMAGELIST images_ = nullptr;
  std::vector<std::pair<qm::ByteBuffer, int>> imageCache_;  // pictures already in images_
};

}  // namespace skin
