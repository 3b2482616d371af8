#include "skin/dialog_frame.h"

#include <algorithm>
#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/font_family.h"
#include "graphics/gdiplus_values.h"
#include "graphics/generic_font_family.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/skin_combos.h"
#include "skin/skin_drawing.h"
#include "skin/skin_geometry.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;

float F(int v) { return static_cast<float>(v); }

SIZE WindowSizeOf(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void FillRect(graphics::Graphics& g, graphics::Argb colour, float x, float y, float w, float h) {
  graphics::SolidBrush brush;
  brush.Create(colour);
  g.FillRectangle(brush, x, y, w, h);
}

// The white-to-dark gloss over the caption band, `height` rows of it.
void FillCaptionGloss(graphics::Graphics& g, int width, int height) {
  graphics::LinearGradientBrush gloss;
  gloss.Create(graphics::PointF{0, 0}, graphics::PointF{0, 30}, ColorRefToArgb(kWhite, 100),
               ColorRefToArgb(kBlack, 20));
  g.FillRectangle(gloss, 0, 0, F(width), F(height));
}

// The skin picture under the base colour's veil and a white one: the dialog's ground.
void DrawDialogGround(graphics::Graphics& g, int w, int h, int glossHeight) {
  g.Clear(ColorRefToArgb(SkinBaseColour));
  if (!SkinBackgroundPicture.empty()) {
    graphics::Bitmap picture;
    if (picture.FromMemory(SkinBackgroundPicture)) g.DrawImage(picture, 0, 0);
  }
  FillRect(g, ColorRefToArgb(SkinBaseColour, 220), 0, 0, F(w), F(h));
  FillRect(g, ColorRefToArgb(kWhite, 100), 0, 0, F(w), F(h));
  FillCaptionGloss(g, w, glossHeight);
}

void StrokeRoundRect(graphics::Graphics& g, graphics::GraphicsPath& path, float x, float y, float w, float h,
                     int corner, graphics::Argb colour) {
  path.Reset();
  AddRoundRectPath(path, x, y, w, h, corner);
  graphics::Pen pen;
  pen.Create(colour, 1);
  g.DrawPath(pen, path);
}

void DrawButtonPicture(graphics::Graphics& g, const qm::ByteBuffer& picture, int x, int y) {
  if (picture.empty()) return;
  graphics::Image image;
  if (image.FromMemory(picture)) g.DrawImage(image, F(x), F(y));
}

// A font family of the face, else GDI+'s generic sans-serif: a missing face must not make the
// title vanish.
bool MakeFamily(graphics::FontFamily& family, const qm::Text& face) {
  if (family.FromName(face)) return true;
  qm::Text generic = graphics::GenericSansSerifFamilyName();
  return !generic.empty() && family.FromName(generic);
}

}  // namespace

void LayoutDialogCaptionButtons(int skinId) {
  SkinWindowRecord* record = SkinRecord(skinId);
  if (!record) return;
  int w = WindowSizeOf(record->Window).cx;
  record->CaptionStripX = w - 36;
  for (auto& button : record->CaptionButtons) button.Rect = graphics::RectF{F(w - 36), 0, 36, 22};
}

void PaintDialogFrame(HWND window) {
  int skinId = FindSkinWindow(window);
  SkinWindowRecord* record = SkinRecord(skinId);
  if (!record) return;
  SIZE size = WindowSizeOf(window);
  const int w = size.cx, h = size.cy;
  if (record->FrameDc) {
    if (auto old = GetSkinPropHandle<HGDIOBJ>(window, PropFrameOldObject)) SelectObject(record->FrameDc, old);
    DeleteDC(record->FrameDc);
    record->FrameDc = nullptr;
    if (auto bitmap = GetSkinPropHandle<HGDIOBJ>(window, PropFrameBitmap)) DeleteObject(bitmap);
    SetSkinProp(window, PropFrameOldObject, 0);
    SetSkinProp(window, PropFrameBitmap, 0);
  }
  HBITMAP bitmap = nullptr;
  {
    graphics::Bitmap picture;
    picture.Create(w, h);
    bitmap = picture.GetHBITMAP(0);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = bitmap ? SelectObject(dc, bitmap) : nullptr;
  record->FrameDc = dc;
  SetSkinProp(window, PropFrameOldObject, reinterpret_cast<std::intptr_t>(old));
  SetSkinProp(window, PropFrameBitmap, reinterpret_cast<std::intptr_t>(bitmap));
  {
    graphics::Graphics g;
    g.FromHDC(dc);
    DrawDialogGround(g, w, h, 26);
    graphics::GraphicsPath path;
    path.Create();
    StrokeRoundRect(g, path, 0, 0, F(w - 1), F(h - 1), 5, ColorRefToArgb(kBlack, 120));
    StrokeRoundRect(g, path, 1, 1, F(w - 3), F(h - 3), 3, ColorRefToArgb(kWhite, 180));
    g.Flush(1);  // GDI draws the icon next, into the same DC
    if (SkinWindowIcon) DrawIconEx(dc, 5, 5, SkinWindowIcon, 17, 17, 0, nullptr, DI_NORMAL);
    CaptionTextOptions title;
    title.Face = "黑体";
    title.Size = 11;
    title.Alignment = 0;
    title.LineAlignment = 1;
    DrawCaptionText(g, GetWindowTextValue(window), MakeRect(25, 0, F(w), 30), kBlack, kWhite, 4, title);
    // The record is looked up again: nothing above may run other code, but stay safe.
    if (SkinWindowRecord* r = SkinRecord(skinId))
      for (std::size_t i = 1; i <= r->CaptionButtons.Count(); ++i)
        PaintDialogCaptionButton(skinId, static_cast<int>(i), g, true, false);
  }
  HDC screen = GetClippedWindowDc(window);
  BitBlt(screen, 0, 0, w, h, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, screen);
}

void PaintDialogCaptionButton(int skinId, int index, graphics::Graphics& g, bool intoFrame, bool hot) {
  SkinWindowRecord* record = SkinRecord(skinId);
  SkinCaptionButton* button = record ? record->CaptionButtons.Find(index) : nullptr;
  if (!button) return;
  const int bx = static_cast<int>(button->Rect.X), by = static_cast<int>(button->Rect.Y);
  const int bw = static_cast<int>(button->Rect.Width), bh = static_cast<int>(button->Rect.Height);
  if (intoFrame) {
    DrawButtonPicture(g, button->Picture, bx, by + 3);
    return;
  }
  if (!record->FrameDc) return;  // nothing rendered yet: the first full paint draws it
  g.FromHDC(record->FrameDc);
  g.SetClipRect(F(bx), F(by + 2), F(bw - 2), F(bh), 0);
  if (hot) {
    graphics::GraphicsPath path;
    path.Create();
    AddRoundRectPath(path, F(bx + 6), F(by + 2), F(bw - 12), F(bh - 4), 5);
    graphics::LinearGradientBrush plate;
    plate.Create(graphics::PointF{F(bx + 3), F(by + 2)}, graphics::PointF{F(bx + 3), F(by + 2 + bh - 4)},
                 ColorRefToArgb(kWhite, 10), ColorRefToArgb(0x0000FF, 200));
    g.FillPath(plate, path);
    graphics::Pen dark;
    dark.Create(ColorRefToArgb(kBlack, 100), 1);
    g.DrawPath(dark, path);
    StrokeRoundRect(g, path, F(bx + 7), F(by + 3), F(bw - 14), F(bh - 6), 3, ColorRefToArgb(kWhite, 130));
  } else {
    SIZE size = WindowSizeOf(record->Window);
    DrawDialogGround(g, size.cx, size.cy, 30);
  }
  DrawButtonPicture(g, button->Picture, bx, by + 3);
  g.Flush(1);
  HDC screen = GetClippedWindowDc(record->Window);
  BitBlt(screen, bx, by, bw, bh, record->FrameDc, bx, by, SRCCOPY);
  ReleaseDC(record->Window, screen);
}

void DrawCaptionText(graphics::Graphics& target, const qm::Text& text, const graphics::RectF& layout,
                     COLORREF textColour, COLORREF glowColour, int blur, const CaptionTextOptions& options) {
  using namespace graphics;
  const int w = static_cast<int>(layout.Width), h = static_cast<int>(layout.Height);
  const float f = static_cast<float>(std::max(blur, 1));
  if (w <= 0 || h <= 0) return;
  FontFamily family;
  MakeFamily(family, options.Face);
  StringFormat format;
  format.Create(0, 0);
  format.SetAlignment(options.Alignment);
  format.SetLineAlignment(options.LineAlignment);
  const RectF box{0, f / 2, F(w), F(h)};
  const int em = static_cast<int>(options.Size);

  Bitmap layer;
  layer.Create(w, h);
  {
    Graphics g;
    g.FromImage(layer);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetCompositingQuality(CompositingQualityHighQuality);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(PixelOffsetModeNone);
    GraphicsPath path;
    path.Create();
    path.AddString(text, family, em, box, options.Style, &format);
    {
      Pen pen;
      pen.Create(ColorRefToArgb(glowColour, 255), 1);
      g.DrawPath(pen, path);
      SolidBrush brush;
      brush.Create(ColorRefToArgb(glowColour, 255));
      g.FillPath(brush, path);
    }
    // The blur: down to 1/f of the size and back up.
    const int sw = static_cast<int>(F(w) / f), sh = static_cast<int>(F(h) / f);
    if (sw > 0 && sh > 0) {
      Bitmap small;
      small.Create(sw, sh);
      {
        Graphics s;
        s.FromImage(small);
        s.SetPixelOffsetMode(PixelOffsetModeNone);
        s.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        s.DrawImageRect(layer, 0, 0, F(sw), F(sh));
      }
      g.Clear(0);
      g.DrawImageRect(small, 0, 0, F(w), F(h));
    }
    path.Reset();
    path.AddString(text, family, em, box, options.Style, &format);
    Pen rim;
    rim.Create(ColorRefToArgb(glowColour, 120), 2);
    g.DrawPath(rim, path);
    SolidBrush ink;
    ink.Create(ColorRefToArgb(textColour, 255));
    for (int i = 0; i < 4; ++i) g.FillPath(ink, path);
  }
  target.DrawImage(layer, layout.X, layout.Y);
}

HDC GetClippedWindowDc(HWND window) {
  HDC dc = GetWindowDC(window);
  for (HWND child = FindWindowExA(window, nullptr, nullptr, nullptr); child;
       child = FindWindowExA(window, child, nullptr, nullptr)) {
    if (!IsWindowVisible(child)) continue;
    RECT r = RectInParentWindow(child);
    ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
  }
  return dc;
}

LRESULT HitTestDialogFrame(HWND window, LPARAM lp) {
  const int x = static_cast<short>(static_cast<std::uint32_t>(lp) & 0xFFFF);
  const int y = static_cast<short>(static_cast<std::uint32_t>(lp) >> 16);
  RECT r{};
  GetWindowRect(window, &r);
  SkinWindowRecord* record = SkinRecordOf(window);
  const int stripX = record ? record->CaptionStripX : (r.right - r.left) - 36;
  if (r.left + stripX < x && x < r.right - 5 && r.top + 3 < y && y <= r.top + 20) return HTCLOSE;
  if (y <= r.top + 25) return HTCAPTION;
  return HTCLIENT;
}

}  // namespace skin
