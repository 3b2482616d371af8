#include "skin/widgets/skin_list_view.h"

#include <algorithm>
#include <utility>

#include "skin/frame/skin_callback.h"
#include "skin/plain_picture.h"

namespace skin {
namespace {

constexpr int kIconWidth = 32;

}  // namespace

SkinListView::SkinListView() { Init(); }
SkinListView::~SkinListView() { FreeMembers(); }

void SkinListView::Init() {
  WindowProcThunk = BuildMethodThunk(this, &WindowProcEntry, 4);
  WindowProcAddress = ByteSetAddress(WindowProcThunk);
  OnScrollThunk = BuildMethodThunk(this, &OnScrollEntry, 1);
  OnScrollAddress = ByteSetAddress(OnScrollThunk);
}

void SkinListView::FreeMembers() {
  Detach();
  // Top of the chain first, so that each restores the procedure below it.
  VScrollBar.FreeMembers();
  HScrollBar.FreeMembers();
  WindowProcThunk = {};
  OnScrollThunk = {};
  WindowProcAddress = OnScrollAddress = 0;
  items_.clear();
  columns_.clear();
  if (images_) ImageList_Destroy(images_);
  images_ = nullptr;
  imageCache_.clear();
}

void SkinListView::Detach() {
  hook_.Remove(WindowProcThunk);
  if (window_ && IsWindow(window_)) SendMessageA(window_, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
  window_ = nullptr;
}

void SkinListView::AttachReportMode(HWND window, std::optional<int> rowHeight, std::optional<int> header,
                                    std::optional<int> multipleSelection, std::optional<int>,
                                    std::optional<int> gridLines, std::optional<int>,
                                    std::optional<qm::Colour> backgroundColour, std::optional<int> backgroundAlpha,
                                    std::optional<qm::Colour> textColour) {
  if (window_ || !IsWindow(window)) return;
  window_ = window;
  reportMode_ = true;
  rowHeight_ = rowHeight.value_or(26);
  header_ = header.value_or(1);
  multipleSelection_ = multipleSelection.value_or(1);
  gridLines_ = gridLines.value_or(0);
  backgroundAlpha_ = backgroundAlpha.value_or(0) & 0xFF;
  if (backgroundColour && backgroundAlpha_ > 0) backgroundColour_ = *backgroundColour;
  textColour_ = textColour.value_or(0);

  Tooltip.Create(window_);
  Tooltip.SetMaxWidth(400);

  LONG style = GetWindowLongA(window_, GWL_STYLE);
  style = (style & ~(LVS_TYPEMASK | LVS_NOCOLUMNHEADER | LVS_SINGLESEL)) | LVS_REPORT | LVS_SHOWSELALWAYS;
  if (!header_) style |= LVS_NOCOLUMNHEADER;
  if (!multipleSelection_) style |= LVS_SINGLESEL;
  SetWindowLongA(window_, GWL_STYLE, style);
  DWORD ex = LVS_EX_FULLROWSELECT | (gridLines_ ? LVS_EX_GRIDLINES : 0);
  SendMessageA(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, ex);
  SendMessageA(window_, LVM_SETTEXTCOLOR, 0, textColour_);
  SendMessageA(window_, LVM_SETBKCOLOR, 0, backgroundColour_);
  SendMessageA(window_, LVM_SETTEXTBKCOLOR, 0, backgroundColour_);
  SendMessageA(window_, LVM_DELETEALLITEMS, 0, 0);
  while (SendMessageA(window_, LVM_DELETECOLUMN, 0, 0)) {
  }

  // The image list's height gives the rows their height.
  if (images_) ImageList_Destroy(images_);
  images_ = ImageList_Create(std::min(kIconWidth, rowHeight_), std::max(rowHeight_ - 2, 1), ILC_COLOR32, 4, 4);
  imageCache_.clear();
  SendMessageA(window_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));

  columns_.clear();
  items_.clear();
  InsertColumn();  // the default column
  HScrollBar.Attach(window_);
  HScrollBar.SetChangeCallback(qm::SkinCallback(OnScrollAddress));
  VScrollBar.Attach(window_);
  VScrollBar.SetChangeCallback(qm::SkinCallback(OnScrollAddress));
  if (WindowProcThunk.Empty()) Init();  // the old one stayed with a window's chain
  hook_.Install(window_, WindowProcThunk);
  InvalidateRect(window_, nullptr, TRUE);
}

void SkinListView::InsertColumn(std::optional<int> width, std::optional<qm::Text> title,
                                std::optional<qm::ByteBuffer> picture, std::optional<int> clickable,
                                std::optional<qm::Colour> colour, std::optional<int> position) {
  if (!reportMode_) return;
  ListViewColumn column;
  column.Width = width.value_or(50);
  column.Title = title.value_or(qm::Text{});
  column.Picture = picture.value_or(qm::ByteBuffer{});
  column.Clickable = clickable.value_or(0);
  column.Colour = colour.value_or(0x00DDCA22);
  int count = ColumnCount();
  int at = position.value_or(-1);
  if (at < 1 || at > count + 1) at = count + 1;
  columns_.insert(columns_.begin() + (at - 1), column);
  // Column 1 is the row's own title; later columns are cells.
  if (at >= 2)
    for (auto& item : items_) item.Cells.insert(item.Cells.begin() + (at - 2), ListViewSubItem{});
  if (window_) {
    LVCOLUMNA lvc{};
    lvc.mask = LVCF_TEXT | LVCF_WIDTH;
    lvc.pszText = const_cast<char*>(column.Title.c_str());
    lvc.cx = column.Width;
    SendMessageA(window_, LVM_INSERTCOLUMNA, at - 1, reinterpret_cast<LPARAM>(&lvc));
    for (int row = 1; row <= RowCount(); ++row) ShowRow(row);
  }
}

int SkinListView::SetColumnWidth(int column, int width) {
  if (!reportMode_ || column < 1 || column > ColumnCount()) return 0;
  columns_[static_cast<size_t>(column - 1)].Width = width;
  if (window_) {
    SendMessageA(window_, LVM_SETCOLUMNWIDTH, column - 1, width);
    InvalidateRect(window_, nullptr, TRUE);
  }
  return 1;
}

int SkinListView::ColumnWidth(int column) const {
  if (column < 1 || column > ColumnCount()) return 0;
  return columns_[static_cast<size_t>(column - 1)].Width;
}

void SkinListView::SetCellClickCallback(qm::SkinCallback callback) { cellClickCallback_ = callback; }
void SkinListView::SetRightClickCallback(qm::SkinCallback callback) { rightClickCallback_ = callback; }

void SkinListView::ClearItems() {
  items_.clear();
  currentSelection_ = 0;
  VScrollBar.ResetRange();
  if (window_) {
    SendMessageA(window_, LVM_DELETEALLITEMS, 0, 0);
    if (images_) ImageList_RemoveAll(images_);
    imageCache_.clear();
    InvalidateRect(window_, nullptr, TRUE);
  }
}

int SkinListView::InsertItem(std::optional<int> position, std::optional<qm::ByteBuffer> picture,
                             std::optional<qm::Text> title, std::optional<qm::Text> secondText,
                             std::optional<std::int32_t> option, std::optional<qm::Text> extra,
                             std::optional<std::int32_t> userValue) {
  int count = RowCount();
  int at = position.value_or(-1);
  if (at == -1) at = count + 1;
  if (at < 1 || at > count + 1) return 0;
  ListViewItem item;
  item.Picture = picture.value_or(qm::ByteBuffer{});
  item.Title = title.value_or(qm::Text{});
  if (reportMode_) item.SecondText = secondText.value_or(qm::Text{});
  item.Option = option.value_or(0);
  item.Extra = extra.value_or(qm::Text{});
  item.UserValue = userValue.value_or(0);
  item.Cells.resize(static_cast<size_t>(std::max(ColumnCount() - 1, 0)));
  items_.insert(items_.begin() + (at - 1), std::move(item));
  if (currentSelection_ >= at) ++currentSelection_;
  if (window_) {
    LVITEMA lvi{};
    lvi.mask = LVIF_TEXT;
    lvi.iItem = at - 1;
    lvi.pszText = const_cast<char*>("");
    SendMessageA(window_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
    ShowRow(at);
  }
  return RowCount();
}

bool SkinListView::SetCell(int row, std::optional<int> column, std::optional<qm::Text> text,
                           std::optional<qm::ByteBuffer> picture, std::optional<qm::Text> thirdText) {
  if (row < 1 || row > RowCount()) return false;
  auto& item = items_[static_cast<size_t>(row - 1)];
  int col = column.value_or(1);
  if (col == 1) {
    if (text) item.Title = *text;
    if (picture) item.Picture = *picture;
    if (thirdText && reportMode_) item.SecondText = *thirdText;
  } else {
    if (!reportMode_ || col < 2 || col > ColumnCount()) return false;
    auto& cell = item.Cells[static_cast<size_t>(col - 2)];
    if (text) cell.Text = *text;
    cell.Picture = picture.value_or(qm::ByteBuffer{});
  }
  if (window_) ShowRow(row);
  return true;
}

std::int32_t SkinListView::GetItemData(int row) const {
  if (row < 1 || row > RowCount()) return -1;
  return items_[static_cast<size_t>(row - 1)].UserValue;
}

bool SkinListView::SelectItem(int row, std::optional<bool> select) {
  if (row < 1 || row > RowCount()) return false;
  bool on = select.value_or(true);
  if (on && !multipleSelection_ && currentSelection_ && currentSelection_ != row &&
      currentSelection_ <= RowCount()) {
    items_[static_cast<size_t>(currentSelection_ - 1)].Selected = false;
    ShowSelection(currentSelection_);
  }
  items_[static_cast<size_t>(row - 1)].Selected = on;
  ShowSelection(row);
  currentSelection_ = row;
  return true;
}

int SkinListView::GetSelectedItems(qm::Array<std::int32_t>& rows) const {
  int n = 0;
  for (int row = 1; row <= RowCount(); ++row)
    if (items_[static_cast<size_t>(row - 1)].Selected) {
      rows.Append(row);
      ++n;
    }
  return n;
}

qm::Text SkinListView::ShownTitle(const ListViewItem& item) {
  if (item.SecondText.empty()) return item.Title;
  return item.Title + "    " + item.SecondText;
}

qm::Text SkinListView::CellText(int row, int column) const {
  if (row < 1 || row > RowCount() || column < 1 || column > ColumnCount()) return {};
  auto& item = items_[static_cast<size_t>(row - 1)];
  if (column == 1) return ShownTitle(item);
  return item.Cells[static_cast<size_t>(column - 2)].Text;
}

RECT SkinListView::CellRect(int row, int column) const {
  RECT r{0, 0, 0, 0};
  if (!window_ || row < 1 || row > RowCount() || column < 1 || column > ColumnCount()) return r;
  r.top = column - 1;
  r.left = LVIR_BOUNDS;
  if (!SendMessageA(window_, LVM_GETSUBITEMRECT, row - 1, reinterpret_cast<LPARAM>(&r))) return RECT{0, 0, 0, 0};
  if (column == 1) r.right = r.left + ColumnWidth(1);  // the bounds of item 0 span the whole row
  return r;
}

int SkinListView::ImageOf(const qm::ByteBuffer& picture) {
  if (picture.empty() || !images_) return -1;
  for (auto& e : imageCache_)
    if (e.first == picture) return e.second;
  PlainPicture decoded;
  if (!decoded.Load(picture, backgroundColour_)) return -1;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images_, &cx, &cy);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP cell = CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ old = SelectObject(mem, cell);
  RECT all{0, 0, cx, cy};
  HBRUSH back = CreateSolidBrush(backgroundColour_);
  FillRect(mem, &all, back);
  DeleteObject(back);
  decoded.Draw(mem, (cx - decoded.Width()) / 2, (cy - decoded.Height()) / 2);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  int index = ImageList_Add(images_, cell, nullptr);
  DeleteObject(cell);
  if (index >= 0) imageCache_.push_back({picture, index});
  return index;
}

void SkinListView::ShowRow(int row) {
  auto& item = items_[static_cast<size_t>(row - 1)];
  qm::Text title = ShownTitle(item);
  LVITEMA lvi{};
  lvi.mask = LVIF_TEXT | LVIF_IMAGE;
  lvi.iItem = row - 1;
  lvi.pszText = const_cast<char*>(title.c_str());
  lvi.iImage = ImageOf(item.Picture);
  if (lvi.iImage < 0) lvi.iImage = I_IMAGENONE;
  SendMessageA(window_, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
  for (size_t c = 0; c < item.Cells.size(); ++c) {
    LVITEMA sub{};
    sub.iSubItem = static_cast<int>(c + 1);
    sub.pszText = const_cast<char*>(item.Cells[c].Text.c_str());
    SendMessageA(window_, LVM_SETITEMTEXTA, row - 1, reinterpret_cast<LPARAM>(&sub));
  }
  ShowSelection(row);
}

void SkinListView::ShowSelection(int row) {
  if (!window_ || row < 1 || row > RowCount()) return;
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED;
  state.state = items_[static_cast<size_t>(row - 1)].Selected ? LVIS_SELECTED : 0;
  SendMessageA(window_, LVM_SETITEMSTATE, row - 1, reinterpret_cast<LPARAM>(&state));
}

void SkinListView::ReadSelectionFromList() {
  for (int row = 1; row <= RowCount(); ++row) {
    bool on = (SendMessageA(window_, LVM_GETITEMSTATE, row - 1, LVIS_SELECTED) & LVIS_SELECTED) != 0;
    items_[static_cast<size_t>(row - 1)].Selected = on;
    if (on) currentSelection_ = row;
  }
}

bool SkinListView::HitCell(int x, int y, int& row, int& column) const {
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  SendMessageA(window_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  if (hit.iItem < 0 || hit.iItem >= RowCount() || !(hit.flags & LVHT_ONITEM)) return false;
  row = hit.iItem + 1;
  column = hit.iSubItem + 1;
  return true;
}

LRESULT CALLBACK SkinListView::WindowProcEntry(SkinListView* const* self, HWND hwnd, UINT msg, WPARAM wp,
                                               LPARAM lp) {
  return (*self)->WindowProc(hwnd, msg, wp, lp);
}

std::int32_t CALLBACK SkinListView::OnScrollEntry(SkinListView* const* self, std::int32_t position) {
  (*self)->OnScroll(position);
  return 0;
}

void SkinListView::OnScroll(std::int32_t) {
  if (window_) InvalidateRect(window_, nullptr, FALSE);
}

LRESULT SkinListView::WindowProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  int x = static_cast<short>(LOWORD(lp)), y = static_cast<short>(HIWORD(lp));
  switch (msg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      int row = 0, column = 0;
      if (!HitCell(x, y, row, column)) return 0;
      if (column >= 1 && column <= ColumnCount() && columns_[static_cast<size_t>(column - 1)].Clickable) {
        // A clickable cell acts; the selection stays as it is.
        if (cellClickCallback_) InvokeSkinCallback(cellClickCallback_, {row, column});
        return 0;
      }
      if (multipleSelection_ && (wp & MK_CONTROL)) {
        SelectItem(row, !items_[static_cast<size_t>(row - 1)].Selected);
      } else {
        for (int r = 1; r <= RowCount(); ++r)
          if (r != row && items_[static_cast<size_t>(r - 1)].Selected) SelectItem(r, false);
        SelectItem(row, true);
      }
      return 0;
    }
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
      return 0;  // the right button never changes the selection
    case WM_RBUTTONUP: {
      int row = 0, column = 0;
      if (HitCell(x, y, row, column) && rightClickCallback_) InvokeSkinCallback(rightClickCallback_, {row});
      return 0;
    }
    case WM_KEYDOWN: {
      LRESULT r = hook_.PassOn(hwnd, msg, wp, lp);
      if (window_) ReadSelectionFromList();
      return r;
    }
    case WM_NCDESTROY: {
      LRESULT r = hook_.PassOn(hwnd, msg, wp, lp);
      hook_.Forget();
      window_ = nullptr;
      return r;
    }
  }
  return hook_.PassOn(hwnd, msg, wp, lp);
}

}  // namespace skin
