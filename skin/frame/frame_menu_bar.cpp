#include "skin/frame/skin_frame.h"

#include <algorithm>

#include "skin/frame/frame_layout.h"
#include "skin/skin_window_table.h"

namespace skin {

void SkinFrame::SetupMenuBar(int skinId, int height, const std::optional<std::vector<MenuBarItem>>& items) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  RECT client{};
  GetClientRect(r->Window, &client);
  int inset = BorderInset;
  int y = client.bottom - inset - height - 1;
  r->MenuBarHeight = height;
  r->MenuBarRect = {inset, y, client.right - 2 * inset, height};
  r->MenuItems.Clear();
  r->MenuItemLayout.Clear();
  std::vector<int> widths;
  if (items) {
    for (const auto& item : *items) {
      r->MenuItems.Add(item);
      widths.push_back(item.Width);
    }
  } else {
    MenuBarItem fill;
    fill.Width = -1;
    r->MenuItems.Add(std::move(fill));
    widths.push_back(-1);
  }
  for (const auto& cell : MenuCells(inset, client.right, y, height, widths)) r->MenuItemLayout.Add(cell);
}

void SkinFrame::LayoutMenuBar(int skinId) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r) return;
  RECT client{};
  GetClientRect(r->Window, &client);
  int inset = BorderInset;
  r->MenuBarRect.X = inset;
  r->MenuBarRect.Y = client.bottom - r->MenuBarHeight - inset - 1;
  r->MenuBarRect.Width = client.right - 2 * inset;
  std::vector<int> widths;
  std::size_t count = std::min(r->MenuItems.Count(), r->MenuItemLayout.Count());
  for (std::size_t i = 1; i <= count; ++i)
    widths.push_back(r->MenuItems[i].Width == -1 ? -1 : r->MenuItemLayout[i].Width);
  auto cells = MenuCells(inset, client.right, r->MenuBarRect.Y, 0, widths);
  for (std::size_t i = 1; i <= count; ++i) {
    MenuBarItemLayout& cell = r->MenuItemLayout[i];
    cell.X = cells[i - 1].X;
    cell.Y = cells[i - 1].Y;
    cell.Width = cells[i - 1].Width;
  }
}

void SkinFrame::PaintMenuItem(int, graphics::Graphics*, int) {}

int SkinFrame::SetMenuItem(HWND, int, std::optional<qm::Text>, std::optional<qm::ByteBuffer>, std::optional<qm::Colour>) {
  return 0;
}

int SkinFrame::SetMenuBarStyle(HWND, std::optional<int>, std::optional<int>, std::optional<qm::Colour>,
                               std::optional<qm::Colour>, std::optional<qm::Text>, std::optional<int>) {
  return 0;
}

}  // namespace skin
