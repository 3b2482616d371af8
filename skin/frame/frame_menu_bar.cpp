#include "skin/frame/skin_frame.h"

#include <algorithm>

#include "graphics/font.h"
#include "graphics/graphics.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/frame/frame_layout.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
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

namespace {

// The text's vertical offset assumes a 12-pixel line whatever the font size.
constexpr float kAssumedTextHeight = 12;

// One cell drawn into `g`: the sheen, the picture and the text. Everything stays inside the
// cell, so a repaint that restores only the cell never leaves a stray stroke beside it.
void DrawMenuCell(graphics::Graphics& g, const SkinWindowRecord& r, const MenuBarItem& item,
                  const MenuBarItemLayout& cell) {
  using namespace graphics;
  const float x = static_cast<float>(cell.X), y = static_cast<float>(cell.Y);
  const float w = static_cast<float>(cell.Width), h = static_cast<float>(cell.Height);
  unsigned state = g.Save();
  g.SetClipRect(x, y, w, h, 1);  // intersect with the caller's clip

  LinearGradientBrush sheen;
  if (sheen.Create(PointF{x, y}, PointF{x, y + h}, ColorRefToArgb(0x00FFFFFF, 60), ColorRefToArgb(0x00FFFFFF, 10)))
    g.FillRectangle(sheen, x, y, w, h);

  float textTop = y + (h - kAssumedTextHeight) / 2;
  // Ends with the cell: a line wrapped any wider would be cut by the cell's clip.
  RectF textBox{x + 3, textTop, w - 3, h};
  if (!item.Picture.empty()) {
    // A picture that does not load counts as 0 x 0.
    Image picture;
    float pw = 0, ph = 0;
    if (picture.FromMemory(item.Picture)) {
      pw = static_cast<float>(picture.GetWidth());
      ph = static_cast<float>(picture.GetHeight());
      // At its pixel size, whatever resolution the file states.
      g.DrawImageRect(picture, x + 2, y + (h - ph) / 2, pw, ph);
    }
    textBox = RectF{x + pw + 3, textTop, w - pw - 3, h};
  }

  // An unbounded layout box (a side of 0) or an inverted one has no room for text.
  if (!item.Text.empty() && textBox.Width > 0 && textBox.Height > 0) {
    if (r.MenuTextGlow) {
      HaloTextOptions options;
      options.Face = r.MenuFontFace;
      options.Size = static_cast<float>(r.MenuFontSize);
      DrawHaloText(g, item.Text, textBox, r.MenuTextColour, r.MenuGlowColour, 4, options);
    } else {
      COLORREF colour = r.MenuInvertColour ? (~SkinBaseColour & 0x00FFFFFFu) : item.TextColour;
      SolidBrush brush;
      brush.Create(ColorRefToArgb(colour, 255));
      Font font;
      MakeSkinFont(font, r.MenuFontFace, static_cast<float>(r.MenuFontSize), 0, 2);
      StringFormat format;
      format.Create(0, 0);
      format.SetAlignment(0);
      g.DrawString(item.Text, font, brush, textBox, &format);
    }
  }
  g.Restore(state);
}

}  // namespace

void SkinFrame::PaintMenuItem(int skinId, graphics::Graphics* graphics, int index) {
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || index < 1) return;
  const MenuBarItem* item = r->MenuItems.Find(index);
  const MenuBarItemLayout* found = r->MenuItemLayout.Find(index);
  if (!item || !found) return;
  const MenuBarItemLayout cell = *found;
  if (graphics) {
    DrawMenuCell(*graphics, *r, *item, cell);
    return;
  }
  // On its own: into the frame image over the cell's saved background, then onto the window.
  if (!r->FrameDc) return;
  RestoreMenuBarArea(skinId, cell.X, cell.Y, cell.X + cell.Width, cell.Y + cell.Height);
  {
    graphics::Graphics g;
    if (!g.FromHDC(r->FrameDc)) return;
    DrawMenuCell(g, *r, *item, cell);
  }
  if (cell.Width <= 0 || cell.Height <= 0) return;
  HDC screen = GetClippedDc(r->Window);
  if (!screen) return;
  BitBlt(screen, cell.X, cell.Y, cell.Width, cell.Height, r->FrameDc, cell.X, cell.Y, SRCCOPY);
  ReleaseDC(r->Window, screen);
}

int SkinFrame::SetMenuItem(HWND window, int index, std::optional<qm::Text> text, std::optional<qm::ByteBuffer> picture,
                           std::optional<qm::Colour> textColour) {
  int skinId = FindSkinWindow(window);
  SkinWindowRecord* r = SkinRecord(skinId);
  if (!r || index < 1) return 0;
  MenuBarItem* item = r->MenuItems.Find(index);
  if (!item) return 0;
  if (text) item->Text = std::move(*text);
  if (picture) item->Picture = std::move(*picture);
  if (textColour) item->TextColour = *textColour;
  PaintMenuItem(skinId, nullptr, index);
  return 1;
}

int SkinFrame::SetMenuBarStyle(HWND window, std::optional<int> invert, std::optional<int> glow,
                               std::optional<qm::Colour> textColour, std::optional<qm::Colour> glowColour,
                               std::optional<qm::Text> face, std::optional<int> size) {
  // Through "Hw_lbID", but only when the id names this window's own record: a control's
  // "Hw_lbID" is its place in a list and must not restyle whichever window holds that id.
  SkinWindowRecord* r = SkinRecordOf(window);
  if (!r) return 0;
  r->MenuInvertColour = invert.value_or(1);
  r->MenuTextGlow = glow.value_or(0);
  r->MenuTextColour = textColour.value_or(0);
  r->MenuGlowColour = glowColour.value_or(0x00FFFFFF);
  if (face) r->MenuFontFace = std::move(*face);
  if (size) r->MenuFontSize = *size;
  return 1;
}

}  // namespace skin
