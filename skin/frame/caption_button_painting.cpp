#include <algorithm>

#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "skin/frame/frame_painting.h"
#include "skin/frame/skin_frame.h"
#include "skin/skin_drawing.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace skin {
namespace {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kBlack = 0x000000;
constexpr COLORREF kRed = 0x0000FF;
constexpr int kCloseCorner = 5;
constexpr int kGlossCorner = 1;

float F(int v) { return static_cast<float>(v); }

// A vertical gradient brush from (x, top) down to (x, bottom).
void MakeVertical(graphics::LinearGradientBrush& brush, int x, int top, int bottom, graphics::Argb from,
                  graphics::Argb to) {
  brush.Create(graphics::PointF{F(x), F(top)}, graphics::PointF{F(x), F(bottom)}, from, to);
}

void FillPathVertical(graphics::Graphics& g, const graphics::GraphicsPath& path, int x, int top, int bottom,
                      graphics::Argb from, graphics::Argb to) {
  FillGradient(g, path, F(x), F(top), F(x), F(bottom), from, to);
}

// The glyph the button shows now: the restore glyph on the maximize button of a maximized window.
const qm::ByteBuffer& GlyphOf(const SkinWindowRecord& r, const SkinCaptionButton& button) {
  return button.Kind == CaptionMaximize && r.Maximized ? button.RestorePicture : button.Picture;
}

// A glyph that does not decode is left out; the rest of the button is painted.
void DrawGlyph(graphics::Graphics& g, const qm::ByteBuffer& picture, int x, int y, int width, int height) {
  if (picture.empty()) return;
  graphics::Image glyph;
  if (glyph.FromMemory(picture)) g.DrawImageRect(glyph, F(x), F(y), F(width), F(height));
}

// Face of the close button (top-right corner rounded) or the plain rectangle of the others.
void AddFacePath(graphics::GraphicsPath& path, const SkinCaptionButton& button, int x, int y, int width, int height) {
  if (button.Kind == CaptionClose)
    AddTopRightRoundedRectPath(path, x, y, width, height, kCloseCorner);
  else
    path.AddRectangle(F(x), F(y), F(width), F(height));
}

// The pixel column left of a button carries its separator and belongs to it: the button before
// it neither wipes nor draws it, so repainting one button never disturbs its neighbour. -1 for
// the last button, which owns the column right of it as well.
int NextButtonColumn(SkinWindowRecord& r, int index) {
  const SkinCaptionButton* next = r.CaptionButtons.Find(index + 1);
  return next ? static_cast<int>(next->Rect.X - 2) : -1;
}

// Keeps the drawing off one pixel column (none for -1) until it goes out of scope.
class ColumnLeftOut {
 public:
  ColumnLeftOut(graphics::Graphics& g, int column) : g_(g), state_(g.Save()) {
    if (column >= 0) g_.SetClipRect(F(column), -1, 1, 100000, graphics::CombineModeExclude);
  }
  ~ColumnLeftOut() { g_.Restore(state_); }
  ColumnLeftOut(const ColumnLeftOut&) = delete;
  ColumnLeftOut& operator=(const ColumnLeftOut&) = delete;

 private:
  graphics::Graphics& g_;
  unsigned state_;
};

// The button's smoothing, whoever opened the graphics, so a button repainted alone at rest
// looks exactly as the full paint drew it.
class AntiAliased {
 public:
  explicit AntiAliased(graphics::Graphics& g) : g_(g), old_(g.GetSmoothingMode()) {
    g_.SetSmoothingMode(graphics::SmoothingModeAntiAlias);
  }
  ~AntiAliased() { g_.SetSmoothingMode(old_); }
  AntiAliased(const AntiAliased&) = delete;
  AntiAliased& operator=(const AntiAliased&) = delete;

 private:
  graphics::Graphics& g_;
  int old_;
};

}  // namespace

void SkinFrame::PaintCaptionSeparator(int skinId, int index, graphics::Graphics& g) {
  SkinWindowRecord* r = SkinRecord(skinId);
  const SkinCaptionButton* button = r ? r->CaptionButtons.Find(index) : nullptr;
  if (!button) return;
  const int top = r->CaptionStripY + 1, bottom = r->CaptionStripY + r->CaptionStripHeight - 4;
  auto line = [&](const SkinCaptionButton& b, int alpha) {
    const int x = static_cast<int>(b.Rect.X - 2);
    graphics::LinearGradientBrush brush;
    MakeVertical(brush, x, r->CaptionStripY, r->CaptionStripY + r->CaptionStripHeight - 3,
                 ColorRefToArgb(kBlack, alpha), ColorRefToArgb(kBlack, 0));
    graphics::Pen pen;
    pen.CreateFromBrush(brush, 1);
    g.DrawLine(pen, F(x), F(top), F(x), F(bottom));
  };
  // The strip's left end is darker than the columns between buttons.
  line(*button, index == 1 ? 100 : 60);
  if (const SkinCaptionButton* next = r->CaptionButtons.Find(index + 1)) line(*next, 60);
}

void SkinFrame::PaintCaptionButton(int skinId, int index, graphics::Graphics* graphics, int pressed, int glowAlpha) {
  SkinWindowRecord* r = SkinRecord(skinId);
  const SkinCaptionButton* button = r ? r->CaptionButtons.Find(index) : nullptr;
  if (!button) return;
  const int w = button->Width, h = button->Height;
  const int bx = static_cast<int>(button->Rect.X - 1), by = r->CaptionStripY + 1;
  const qm::ByteBuffer& glyph = GlyphOf(*r, *button);

  if (pressed) {
    // Always into the image on a graphics of its own, and shown at once.
    graphics::Graphics g;
    if (!OpenFrameGraphics(*r, g)) return;
    AntiAliased smooth(g);
    ColumnLeftOut keepNext(g, NextButtonColumn(*r, index));
    g.Flush(1);
    RestoreCaptionArea(skinId, bx, by, bx + w, by + h);
    graphics::GraphicsPath face;
    face.Create();
    AddFacePath(face, *button, bx, by, w, h);
    if (button->Kind == CaptionClose)
      FillPathVertical(g, face, bx, by, by + h, ColorRefToArgb(kRed, 255), ColorRefToArgb(kWhite, 30));
    else
      FillPathVertical(g, face, bx, by, by + h, ColorRefToArgb(kBlack, 80), ColorRefToArgb(kWhite, 5));
    DrawGlyph(g, glyph, bx, by, w - 1, h);
    g.Flush(1);
    ShowFrameArea(*r, bx, by, w, h);
    return;
  }

  graphics::Graphics own;
  if (!graphics) {
    if (!OpenFrameGraphics(*r, own)) return;
    graphics = &own;
  }
  graphics::Graphics& g = *graphics;
  {
    AntiAliased smooth(g);
    ColumnLeftOut keepNext(g, NextButtonColumn(*r, index));
    PaintCaptionButtonGlow(g, skinId, index, glowAlpha);
    graphics::LinearGradientBrush gloss;
    MakeVertical(gloss, bx, by, by + h, ColorRefToArgb(kWhite, 50), ColorRefToArgb(kBlack, 0));
    g.FillRectangle(gloss, F(bx - 1), F(by), F(w + 1), F(h - 1));
    DrawGlyph(g, glyph, bx, by, w, h);
    PaintCaptionSeparator(skinId, index, g);
  }
  if (graphics == &own) {
    own.Flush(1);
    ShowFrameArea(*r, bx, by, w, h);
  }
}

void SkinFrame::PaintCaptionButtonGlow(graphics::Graphics& g, int skinId, int index, int glowAlpha) {
  SkinWindowRecord* r = SkinRecord(skinId);
  const SkinCaptionButton* button = r ? r->CaptionButtons.Find(index) : nullptr;
  if (!button) return;
  const int w = button->Width, h = button->Height;
  const int gx = static_cast<int>(button->Rect.X - 1), gy = static_cast<int>(button->Rect.Y);
  // The face, its separator column and any earlier glow go back to the bare caption.
  const int next = NextButtonColumn(*r, index);
  g.Flush(1);
  RestoreCaptionArea(skinId, gx - 1, gy, next >= 0 ? std::min(next, gx + w + 1) : gx + w + 1, gy + h + 1);
  const int a = std::clamp(glowAlpha, 0, 255);
  if (a == 0) return;  // every layer below would be fully transparent
  const bool close = button->Kind == CaptionClose;
  ColumnLeftOut keepNext(g, next);

  graphics::GraphicsPath top;
  top.Create();
  AddTopGlossPath(top, gx, gy, w, h, kGlossCorner);
  FillPathVertical(g, top, gx, gy, gy + h, ColorRefToArgb(kBlack, a / 5), ColorRefToArgb(kWhite, 0));
  if (close) {
    graphics::GraphicsPath face;
    face.Create();
    AddTopRightRoundedRectPath(face, gx, gy, w, h, kCloseCorner);
    FillPathVertical(g, face, gx, gy, gy + h, ColorRefToArgb(kRed, a), ColorRefToArgb(kWhite, 0));
  } else {
    FillPathVertical(g, top, gx, gy, gy + h, ColorRefToArgb(ThemeColour, a), ColorRefToArgb(kWhite, 0));
  }

  graphics::GraphicsPath outline;
  outline.Create();
  const int outlineHeight = static_cast<int>(0.8 * h);
  if (close)
    AddTopRightRoundedRectPath(outline, gx, gy, w - 1, outlineHeight, kCloseCorner);
  else
    AddTopGlossPath(outline, gx, gy, w - 1, outlineHeight, kGlossCorner);
  graphics::LinearGradientBrush fade;
  MakeVertical(fade, gx, gy, gy + h, ColorRefToArgb(kWhite, static_cast<int>(0.8 * a)), ColorRefToArgb(kWhite, 0));
  graphics::Pen pen;
  pen.CreateFromBrush(fade, 1);
  g.DrawPath(pen, outline);
}

void AddTopRightRoundedRectPath(graphics::GraphicsPath& path, int x, int y, int width, int height, int corner) {
  path.AddLine(F(x), F(y + height), F(x), F(y));
  path.AddLine(F(x), F(y), F(x + width - corner), F(y));
  path.AddArc(F(x + width - corner), F(y), F(corner), F(corner), 270, 90);
  path.AddLine(F(x + width), F(y + corner), F(x + width), F(y + height));
}

}  // namespace skin
