/*
 * Renders a skinned dialog's frame off screen and copies it to the window in one transfer.
 * PaintDialogFrame rebuilds the record's frame DC at window size and draws into it: the veiled
 * skin ground, a double rounded outline, the icon, the glowing title and each caption button's
 * picture. It then copies the DC to a window DC that has the visible children clipped out. The
 * hover path in PaintDialogCaptionButton redraws one button into that same frame DC and copies
 * only the button's rectangle, so it does nothing until a full paint has made the DC.
 * HitTestDialogFrame reads the CaptionStripX that LayoutDialogCaptionButtons stores, and falls
 * back to the same 36-pixel strip when there is no record.
 */
#include "skin/dialog_frame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "graphics/bitmap.h"
#include "graphics/font_family.h"
#include "graphics/gdiplus_values.h"
#include "graphics/generic_font_family.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image_records.h"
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

// Outer window size, non-client area included, because the whole frame is drawn through window
// DCs.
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
  // The gradient always runs from row 0 to row 30, whatever `height` is, so a 26-row band stops
  // 26/30 of the way from white at alpha 100 towards black at alpha 20.
  graphics::LinearGradientBrush gloss;
  gloss.Create(graphics::PointF{0, 0}, graphics::PointF{0, 30}, ColorRefToArgb(kWhite, 100),
               ColorRefToArgb(kBlack, 20));
  g.FillRectangle(gloss, 0, 0, F(width), F(height));
}

// The skin picture under the base colour's veil and a white one: the dialog's ground.
void DrawDialogGround(graphics::Graphics& g, int w, int h, int glossHeight) {
  // Cleared first so the base colour shows wherever the picture is missing, fails to decode or is
  // smaller than the window.
  g.Clear(ColorRefToArgb(SkinBaseColour));
  if (!SkinBackgroundPicture.empty()) {
    graphics::Bitmap picture;
    if (picture.FromMemory(SkinBackgroundPicture)) g.DrawImage(picture, 0, 0);
  }
  // A veil at alpha 220 of 255 lets about 14% of the picture through, and the white wash at 100
  // then lightens everything.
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

// An empty or undecodable picture draws nothing.
void DrawButtonPicture(graphics::Graphics& g, const qm::ByteBuffer& picture, int x, int y) {
  if (picture.empty()) return;
  graphics::Image image;
  if (image.FromMemory(picture)) g.DrawImage(image, F(x), F(y));
}

// A font family of the face, else GDI+'s generic sans-serif: a missing face must not make the
// title vanish.
bool MakeFamily(graphics::FontFamily& family, const qm::Text& face) {
  // False only when both the face and the generic family fail.
  if (family.FromName(face)) return true;
  qm::Text generic = graphics::GenericSansSerifFamilyName();
  return !generic.empty() && family.FromName(generic);
}

// Wine fills a path by the pixel-centre rule, without smoothing: a stroke thinner than a pixel
// that misses every centre vanishes, as the top strokes of small glyphs do. So the ink is
// filled at this many times the size, and each pixel gets the share of its fine pixels that
// are inked, as a smoothing fill covers it.
constexpr int kInkScale = 4;

// The text's ink in `colour`, smoothed, with its place in the layout: a picture of the text's
// bounds (empty when there is no ink).
struct Ink {
  graphics::Bitmap Picture;
  int X = 0, Y = 0;
};

Ink SmoothInk(const qm::Text& text, const graphics::FontFamily& family, int em, const graphics::RectF& box,
              int style, const graphics::StringFormat& format, COLORREF colour) {
  using namespace graphics;
  constexpr int k = kInkScale;
  constexpr float fk = static_cast<float>(k);
  Ink ink;
  GraphicsPath path;
  path.Create();
  // Both the em size and the box are scaled by k, so the path lies in fine coordinates.
  path.AddString(text, family, em * k, RectF{box.X * fk, box.Y * fk, box.Width * fk, box.Height * fk}, style, &format);
  const RectF bounds = path.GetBounds();
  if (bounds.Width <= 0 || bounds.Height <= 0) return ink;
  // The origin in real pixels. For example, fine bounds.X 10 gives floor(2.5) = 2.
  ink.X = static_cast<int>(std::floor(bounds.X / fk));
  ink.Y = static_cast<int>(std::floor(bounds.Y / fk));
  // One spare pixel on each axis. With X 10 and Width 21: ceil(31/4) = 8, so 8 - 2 + 1 = 7 pixels.
  const int iw = static_cast<int>(std::ceil((bounds.X + bounds.Width) / fk)) - ink.X + 1;
  const int ih = static_cast<int>(std::ceil((bounds.Y + bounds.Height) / fk)) - ink.Y + 1;
  Bitmap fine;
  if (!fine.Create(iw * k, ih * k)) return ink;
  {
    Graphics g;
    g.FromImage(fine);
    // Aligns the fine grid to whole real pixels, so each real pixel covers exactly k×k fine ones.
    g.TranslateTransform(-F(ink.X * k), -F(ink.Y * k));
    SolidBrush brush;
    // Only the alpha of the fine pixels is read, so the ink colour here does not matter.
    brush.Create(0xFF000000);
    g.FillPath(brush, path);
  }
  if (!ink.Picture.Create(iw, ih)) return ink;
  BitmapData from, to;
  if (!fine.LockBits(RectI{0, 0, iw * k, ih * k}, 1, Format32bppArgb, from)) return ink;
  if (ink.Picture.LockBits(RectI{0, 0, iw, ih}, 2, Format32bppArgb, to)) {
    // The text colour with a zero alpha byte, so the averaged coverage can be ORed into the top
    // byte.
    const Argb rgb = ColorRefToArgb(colour, 0);
    for (int y = 0; y < ih; ++y) {
      auto* out = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(to.Scan0) + y * to.Stride);
      for (int x = 0; x < iw; ++x) {
        unsigned sum = 0;
        for (int fy = 0; fy < k; ++fy) {
          const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(from.Scan0) +
                                                                   (y * k + fy) * from.Stride);
          for (int fx = 0; fx < k; ++fx) sum += row[x * k + fx] >> 24;
        }
        // Mean alpha over the k×k block. For example, 6 of 16 fine pixels fully inked gives
        // 6·255/16 = 95.
        out[x] = rgb | (sum / (k * k)) << 24;
      }
    }
    ink.Picture.UnlockBits(to);
  }
  fine.UnlockBits(from);
  return ink;
}

// The live look of a caption button, hot or at rest, drawn into the frame DC.
void RenderCaptionButtonLook(const SkinWindowRecord& record, const SkinCaptionButton& button, graphics::Graphics& g,
                             bool hot) {
  // The caller's Graphics is rebound to the frame DC below, so whatever it drew on before is left
  // alone.
  const int bx = static_cast<int>(button.Rect.X), by = static_cast<int>(button.Rect.Y);
  const int bw = static_cast<int>(button.Rect.Width), bh = static_cast<int>(button.Rect.Height);
  g.FromHDC(record.FrameDc);
  // Drawing is clipped to the button, less its top 2 rows and its right 2 columns.
  g.SetClipRect(F(bx), F(by + 2), F(bw - 2), F(bh), 0);
  if (hot) {
    graphics::GraphicsPath path;
    path.Create();
    // The plate is inset 6 pixels at the sides and 2 at top and bottom, and its white highlight
    // one pixel further in.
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
    SIZE size = WindowSizeOf(record.Window);
    // At rest the whole dialog ground is redrawn, but the clip keeps it to the button, which
    // restores the frame under it.
    DrawDialogGround(g, size.cx, size.cy, 30);
  }
  DrawButtonPicture(g, button.Picture, bx, by + 3);
  // Flushed so the frame DC holds the pixels before a BitBlt reads them.
  g.Flush(1);
}

}  // namespace

void LayoutDialogCaptionButtons(int skinId) {
  SkinWindowRecord* record = SkinRecord(skinId);
  if (!record) return;
  int w = WindowSizeOf(record->Window).cx;
  // For example, a 400-pixel-wide window puts the strip at x 364. Every button gets the same 36×22
  // rectangle there.
  record->CaptionStripX = w - 36;
  for (auto& button : record->CaptionButtons) button.Rect = graphics::RectF{F(w - 36), 0, 36, 22};
}

void PaintDialogFrame(HWND window) {
  int skinId = FindSkinWindow(window);
  SkinWindowRecord* record = SkinRecord(skinId);
  if (!record) return;
  SIZE size = WindowSizeOf(window);
  const int w = size.cx, h = size.cy;
  // The old bitmap is selected back before the DC is deleted, and only then is the frame bitmap
  // deleted. The props are zeroed so a later pass cannot delete the same handles again.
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
    // The GDI+ bitmap lives only in this block; the HBITMAP taken from it is kept through
    // PropFrameBitmap until the next full paint frees it.
    bitmap = picture.GetHBITMAP(0);
  }
  HDC dc = CreateCompatibleDC(nullptr);
  // If no bitmap was made, nothing is selected and no old object is recorded.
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
    // Dark outer outline with corner 5, then a white one inset a pixel with corner 3.
    StrokeRoundRect(g, path, 0, 0, F(w - 1), F(h - 1), 5, ColorRefToArgb(kBlack, 120));
    StrokeRoundRect(g, path, 1, 1, F(w - 3), F(h - 3), 3, ColorRefToArgb(kWhite, 180));
    g.Flush(1);  // GDI draws the icon next, into the same DC
    // A 17×17 icon at (5, 5), ending at x 22, just left of where the title starts at x 25.
    if (SkinWindowIcon) DrawIconEx(dc, 5, 5, SkinWindowIcon, 17, 17, 0, nullptr, DI_NORMAL);
    CaptionTextOptions title;
    title.Face = "黑体";
    title.Size = 11;
    title.Alignment = 0;
    title.LineAlignment = 1;
    // Title in a 30-row band, centred vertically, with a white glow at blur 4.
    DrawCaptionText(g, GetWindowTextValue(window), MakeRect(25, 0, F(w), 30), kBlack, kWhite, 4, title);
    // The record is looked up again: nothing above may run other code, but stay safe.
    if (SkinWindowRecord* r = SkinRecord(skinId))
      for (std::size_t i = 1; i <= r->CaptionButtons.Count(); ++i)
        PaintDialogCaptionButton(skinId, static_cast<int>(i), g, true, false);
  }
  // The close button the pointer rests on stays hot through a full paint.
  if (SkinWindowRecord* r = SkinRecord(skinId); r && r->CloseHot)
    if (const SkinCaptionButton* close = r->CaptionButtons.Find(1)) {
      // Made unbound here; RenderCaptionButtonLook binds it to the frame DC.
      graphics::Graphics g;
      RenderCaptionButtonLook(*r, *close, g, true);
    }
  // The children are clipped out, so the copy of the whole frame leaves their pixels alone.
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
  // Into the frame only the picture is drawn; the full paint's own ground already lies under it.
  if (intoFrame) {
    DrawButtonPicture(g, button->Picture, bx, by + 3);
    return;
  }
  // Without this check, RenderCaptionButtonLook would bind the Graphics to a null DC.
  if (!record->FrameDc) return;  // nothing rendered yet: the first full paint draws it
  RenderCaptionButtonLook(*record, *button, g, hot);
  HDC screen = GetClippedWindowDc(record->Window);
  // Window DC and frame DC share coordinates, so the same rectangle is used on both sides.
  BitBlt(screen, bx, by, bw, bh, record->FrameDc, bx, by, SRCCOPY);
  ReleaseDC(record->Window, screen);
}

void DrawCaptionText(graphics::Graphics& target, const qm::Text& text, const graphics::RectF& layout,
                     COLORREF textColour, COLORREF glowColour, int blur, const CaptionTextOptions& options) {
  using namespace graphics;
  const int w = static_cast<int>(layout.Width), h = static_cast<int>(layout.Height);
  // A blur below 1 counts as 1, which leaves the text unblurred and avoids dividing by zero.
  const float f = static_cast<float>(std::max(blur, 1));
  if (w <= 0 || h <= 0) return;
  FontFamily family;
  MakeFamily(family, options.Face);
  StringFormat format;
  format.Create(0, 0);
  format.SetAlignment(options.Alignment);
  format.SetLineAlignment(options.LineAlignment);
  // The text sits f/2 rows lower; with blur 4 that is 2 rows.
  const RectF box{0, f / 2, F(w), F(h)};
  // The size is truncated to whole ems, so 13.5 draws at 13.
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
    // A layout smaller than the blur factor, for example 3 rows at blur 4, keeps its glow sharp.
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
      // The sharp glow is cleared to transparent, and the shrunken copy is stretched back over it.
      g.Clear(0);
      g.DrawImageRect(small, 0, 0, F(w), F(h));
    }
    path.Reset();
    // The path is rebuilt so the rim and ink follow the unblurred outline.
    path.AddString(text, family, em, box, options.Style, &format);
    Pen rim;
    rim.Create(ColorRefToArgb(glowColour, 120), 2);
    g.DrawPath(rim, path);
    // Filled four times over: the smoothed edges darken towards the letters' own colour.
    Ink ink = SmoothInk(text, family, em, box, options.Style, format, textColour);
    // Four passes turn coverage a into 1-(1-a)^4. For example, 95/255 ≈ 0.37 becomes about 0.84.
    for (int i = 0; i < 4 && !ink.Picture.Empty(); ++i) g.DrawImage(ink.Picture, F(ink.X), F(ink.Y));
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
  // The casts through short sign-extend, so coordinates on monitors left of or above the primary
  // stay negative.
  const int x = static_cast<short>(static_cast<std::uint32_t>(lp) & 0xFFFF);
  const int y = static_cast<short>(static_cast<std::uint32_t>(lp) >> 16);
  RECT r{};
  GetWindowRect(window, &r);
  SkinWindowRecord* record = SkinRecordOf(window);
  const int stripX = record ? record->CaptionStripX : (r.right - r.left) - 36;
  // For example, left 100, right 500 and strip 364 give a close zone of x 465 to 494, between rows
  // top+4 and top+20.
  if (r.left + stripX < x && x < r.right - 5 && r.top + 3 < y && y <= r.top + 20) return HTCLOSE;
  // Everything above the close zone down to top+25 drags the window.
  if (y <= r.top + 25) return HTCAPTION;
  return HTCLIENT;
}

}  // namespace skin
