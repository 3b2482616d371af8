/*
 * Drives a system list-view control as the display for a skin list. The constructor forces report
 * view with full-row selection, applies the look's colours, header, multi-select and grid-line
 * choices, empties the control, and gives it a small-image list whose height sets the row height.
 * Callers pass 1-based rows and columns, which are converted to the control's 0-based indices and
 * back. Each picture is decoded once, drawn centred on the back colour into an image-list cell and
 * cached by its bytes, so a repeated picture reuses its image index.
 */
#include "skin/widgets/system_list_mirror.h"

#include <commctrl.h>

#include <algorithm>

#include "skin/plain_picture.h"
#include "skin/skin_util.h"

namespace skin {
namespace {

constexpr int kIconWidth = 32;

}  // namespace

bool SystemListMirror::IsSystemList(HWND window) { return WindowClassName(window) == WC_LISTVIEWA; }

SystemListMirror::SystemListMirror(HWND window, const Look& look) : window_(window), backColour_(look.BackColour) {
  LONG style = GetWindowLongA(window_, GWL_STYLE);
  // The view-type, no-header and single-select bits are cleared first, so nothing of the old style
  // survives the choices below.
  style = (style & ~(LVS_TYPEMASK | LVS_NOCOLUMNHEADER | LVS_SINGLESEL)) | LVS_REPORT | LVS_SHOWSELALWAYS;
  if (!look.Header) style |= LVS_NOCOLUMNHEADER;
  if (!look.MultiSelect) style |= LVS_SINGLESEL;
  SetWindowLongA(window_, GWL_STYLE, style);
  DWORD ex = LVS_EX_FULLROWSELECT | (look.GridLines ? LVS_EX_GRIDLINES : 0);
  // The mask covers both bits, so grid lines are switched off when the look does not ask for them.
  SendMessageA(window_, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, ex);
  SendMessageA(window_, LVM_SETTEXTCOLOR, 0, look.TextColour);
  SendMessageA(window_, LVM_SETBKCOLOR, 0, backColour_);
  SendMessageA(window_, LVM_SETTEXTBKCOLOR, 0, backColour_);
  SendMessageA(window_, LVM_DELETEALLITEMS, 0, 0);
  // Deleting column 0 until the call fails removes every column.
  while (SendMessageA(window_, LVM_DELETECOLUMN, 0, 0)) {
  }
  // The image list's height gives the rows their height.
  int rowHeight = std::max(look.RowHeight, 1);
  // A row height of 26 gives 26 by 24 images, 40 gives 32 by 38, and 0 gives 1 by 1.
  images_ = ImageList_Create(std::min(kIconWidth, rowHeight), std::max(rowHeight - 2, 1), ILC_COLOR32, 4, 4);
  SendMessageA(window_, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(images_));
}

SystemListMirror::~SystemListMirror() {
  // The image list is detached from a live window before it is destroyed.
  if (IsWindow(window_)) SendMessageA(window_, LVM_SETIMAGELIST, LVSIL_SMALL, 0);
  if (images_) ImageList_Destroy(images_);
}

void SystemListMirror::InsertColumn(int at, const qm::Text& title, int width) {
  LVCOLUMNA lvc{};
  lvc.mask = LVCF_TEXT | LVCF_WIDTH;
  lvc.pszText = const_cast<char*>(title.c_str());
  lvc.cx = width;
  SendMessageA(window_, LVM_INSERTCOLUMNA, at - 1, reinterpret_cast<LPARAM>(&lvc));
}

void SystemListMirror::SetColumnWidth(int column, int width) {
  SendMessageA(window_, LVM_SETCOLUMNWIDTH, column - 1, width);
  InvalidateRect(window_, nullptr, TRUE);
}

void SystemListMirror::InsertRow(int at) {
  LVITEMA lvi{};
  lvi.mask = LVIF_TEXT;
  lvi.iItem = at - 1;
  lvi.pszText = const_cast<char*>("");
  // Inserts an empty row; ShowRow fills in its texts.
  SendMessageA(window_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
}

void SystemListMirror::DeleteRow(int row) { SendMessageA(window_, LVM_DELETEITEM, row - 1, 0); }

void SystemListMirror::Clear() {
  SendMessageA(window_, LVM_DELETEALLITEMS, 0, 0);
  if (images_) ImageList_RemoveAll(images_);
  // The cache is cleared along with the images it indexes.
  imageCache_.clear();
  InvalidateRect(window_, nullptr, TRUE);
}

void SystemListMirror::ShowRow(int row, const std::vector<qm::Text>& texts, const qm::ByteBuffer& picture,
                               bool selected) {
  LVITEMA lvi{};
  lvi.mask = LVIF_TEXT | LVIF_IMAGE;
  lvi.iItem = row - 1;
  qm::Text first = texts.empty() ? qm::Text{} : texts[0];
  lvi.pszText = const_cast<char*>(first.c_str());
  lvi.iImage = ImageOf(picture);
  // A missing or undecodable picture shows no image.
  if (lvi.iImage < 0) lvi.iImage = I_IMAGENONE;
  SendMessageA(window_, LVM_SETITEMA, 0, reinterpret_cast<LPARAM>(&lvi));
  // Texts from column 2 on are set as sub-items; columns without a text keep what they showed.
  for (size_t c = 1; c < texts.size(); ++c) {
    LVITEMA sub{};
    sub.iSubItem = static_cast<int>(c);
    sub.pszText = const_cast<char*>(texts[c].c_str());
    SendMessageA(window_, LVM_SETITEMTEXTA, row - 1, reinterpret_cast<LPARAM>(&sub));
  }
  ShowSelection(row, selected);
}

void SystemListMirror::ShowSelection(int row, bool selected) {
  LVITEMA state{};
  state.stateMask = LVIS_SELECTED;
  state.state = selected ? LVIS_SELECTED : 0;
  SendMessageA(window_, LVM_SETITEMSTATE, row - 1, reinterpret_cast<LPARAM>(&state));
}

bool SystemListMirror::IsSelected(int row) const {
  return (SendMessageA(window_, LVM_GETITEMSTATE, row - 1, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

bool SystemListMirror::HitCell(int x, int y, int rowCount, int& row, int& column) const {
  LVHITTESTINFO hit{};
  hit.pt = {x, y};
  SendMessageA(window_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  // Rows beyond the skin list's count, and points off an item, are rejected.
  if (hit.iItem < 0 || hit.iItem >= rowCount || !(hit.flags & LVHT_ONITEM)) return false;
  row = hit.iItem + 1;
  column = hit.iSubItem + 1;
  return true;
}

RECT SystemListMirror::CellRect(int row, int column, int firstColumnWidth) const {
  RECT r{0, 0, 0, 0};
  // For this message, the sub-item index goes in top and the rectangle kind in left.
  r.top = column - 1;
  r.left = LVIR_BOUNDS;
  if (!SendMessageA(window_, LVM_GETSUBITEMRECT, row - 1, reinterpret_cast<LPARAM>(&r))) return RECT{0, 0, 0, 0};
  if (column == 1) r.right = r.left + firstColumnWidth;  // the bounds of item 0 span the whole row
  return r;
}

int SystemListMirror::ImageOf(const qm::ByteBuffer& picture) {
  if (picture.empty() || !images_) return -1;
  // A linear search comparing whole byte buffers.
  for (auto& e : imageCache_)
    if (e.first == picture) return e.second;
  PlainPicture decoded;
  if (!decoded.Load(picture, backColour_)) return -1;
  int cx = 0, cy = 0;
  ImageList_GetIconSize(images_, &cx, &cy);
  HDC screen = GetDC(nullptr);
  HDC mem = CreateCompatibleDC(screen);
  HBITMAP cell = CreateCompatibleBitmap(screen, cx, cy);
  HGDIOBJ old = SelectObject(mem, cell);
  RECT all{0, 0, cx, cy};
  HBRUSH back = CreateSolidBrush(backColour_);
  FillRect(mem, &all, back);
  DeleteObject(back);
  // Centred in the cell: a 16 by 16 picture in a 26 by 24 cell is drawn at 5,4.
  decoded.Draw(mem, (cx - decoded.Width()) / 2, (cy - decoded.Height()) / 2);
  SelectObject(mem, old);
  DeleteDC(mem);
  ReleaseDC(nullptr, screen);
  // The bitmap is deselected before it is added, with no mask; only a successful add enters the
  // cache.
  int index = ImageList_Add(images_, cell, nullptr);
  DeleteObject(cell);
  if (index >= 0) imageCache_.push_back({picture, index});
  return index;
}

}  // namespace skin
