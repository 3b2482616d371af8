/*
 * Paints several kinds of skinned button with GDI+. Each painter looks up the window's button
 * record and draws nothing without one; otherwise PaintOverBackground snapshots the background
 * under the rectangle into a memory DC, runs the painter's drawing on a Graphics over it and
 * copies the result to the target DC or the window's own DC. State bits (disabled, hot, focused,
 * pressed) choose which layers are drawn, and the record's caption goes on last through
 * DrawCaption with a font from MakeCaptionFont.
 */
#include "skin/button_painters.h"

#include <array>
#include <optional>

#include "graphics/font.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/image.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/path_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/glyphs.h"
#include "skin/memory_dc_registry.h"
#include "skin/skin_background.h"
#include "skin/skin_buttons.h"
#include "skin/skin_drawing.h"
#include "skin/skin_font.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"
#include "skin/window_props.h"

namespace skin {
namespace {

using graphics::Argb;
using graphics::PointF;

// COLORREF values are 0x00BBGGRR, so kTeal has blue and green at 0x80 and no red.
constexpr COLORREF kWhite = 0x00FFFFFF;
constexpr COLORREF kBlack = 0x00000000;
constexpr COLORREF kGrey = 0x00808080;
constexpr COLORREF kLightGrey = 0x00C0C0C0;
constexpr COLORREF kTeal = 0x00808000;
// The focus glow keeps its own colour whatever the theme.
constexpr COLORREF kFocusGlow = 0x00DDCA22;
// Fallback face and size for captions whose record lacks either.
constexpr char kCaptionFace[] = "宋体";
constexpr int kCaptionSize = 12;

// C pairs a fixed colour with an alpha, Theme the current ThemeColour; alpha runs from 0, clear,
// to 255, opaque.
Argb C(COLORREF colour, int alpha) { return ColorRefToArgb(colour, alpha); }
Argb Theme(int alpha) { return ColorRefToArgb(ThemeColour, alpha); }
float F(int v) { return static_cast<float>(v); }

graphics::GraphicsPath Ellipse(float x, float y, float w, float h) {
  graphics::GraphicsPath path;
  path.Create(graphics::FillModeAlternate);
  path.AddEllipse(x, y, w, h);
  return path;
}

void FillGradient(graphics::Graphics& g, const graphics::GraphicsPath& path, PointF from, PointF to, Argb a, Argb b) {
  // Qualified so the call reaches skin's eight-number FillGradient; unqualified, lookup would stop
  // at this overload.
  skin::FillGradient(g, path, from.X, from.Y, to.X, to.Y, a, b);
}

void FillSolid(graphics::Graphics& g, const graphics::GraphicsPath& path, Argb colour) {
  graphics::SolidBrush brush;
  brush.Create(colour);
  g.FillPath(brush, path);
}

void Stroke(graphics::Graphics& g, const graphics::GraphicsPath& path, Argb colour) {
  graphics::Pen pen;
  // A one-unit pen in world units, so the outline scales with any world transform.
  pen.Create(colour, 1, graphics::UnitWorld);
  g.DrawPath(pen, path);
}

// The record of the button, or null when it has none (nothing of it is drawn).
SkinButtonRecord* RecordOf(HWND window) {
  // The lookup searches the window's Buttons records; an empty result maps to null.
  auto ref = FindControlRecord(window, &SkinWindowRecord::Buttons);
  return ref ? ref.Record : nullptr;
}

int CaptionSizeOf(const SkinButtonRecord& record) {
  // The record's size counts only when its face is also set, the same rule MakeCaptionFont
  // applies, so layouts reserve the height the caption will actually use.
  return record.FontSize && !record.FontFace.empty() ? record.FontSize : kCaptionSize;
}

// Defaults centre the caption both ways with no trimming; Box is where DrawCaption lays it out.
struct CaptionLayout {
  int Alignment = graphics::StringAlignmentCenter;
  int LineAlignment = graphics::StringAlignmentCenter;
  std::optional<int> Trimming;
  graphics::RectF Box;
};

CaptionLayout LayoutIn(graphics::RectF box, int alignment = graphics::StringAlignmentCenter) {
  CaptionLayout layout;
  layout.Alignment = alignment;
  layout.Box = box;
  return layout;
}

// The record's caption in the button's "Kj_Ztys" colour.
void DrawCaption(graphics::Graphics& g, HWND window, const SkinButtonRecord& record, int unit,
                 const CaptionLayout& layout) {
  graphics::SolidBrush brush;
  // Text colour comes from the window's PropTextColour property, converted from COLORREF.
  brush.Create(ColorRefToArgb(static_cast<COLORREF>(GetSkinProp(window, PropTextColour))));
  graphics::Font font;
  MakeCaptionFont(font, record, unit);
  graphics::StringFormat format;
  // A fresh format for each caption; trimming is set only when the layout asks for it, otherwise
  // it stays as Create made it.
  format.Create(0, 0);
  format.SetAlignment(layout.Alignment);
  format.SetLineAlignment(layout.LineAlignment);
  if (layout.Trimming) format.SetTrimming(*layout.Trimming);
  g.DrawString(record.Caption, font, brush, layout.Box, &format);
}

// The common frame: the background under `rect` in a memory DC, the drawing, one SRCCOPY to
// the target (the window's own DC when none is given), then everything released.
template <class Draw>
void PaintOverBackground(HWND window, std::optional<HDC> target, const RECT& rect, Draw draw) {
  // No background snapshot means nothing is drawn or copied.
  ScopedMemoryDc mem(SnapshotBackground(window, rect));
  if (!mem) return;
  int w = rect.right - rect.left, h = rect.bottom - rect.top;
  graphics::Graphics g;
  // The Graphics draws on the memory DC, never the target, so the target receives one finished
  // copy.
  g.FromHDC(mem.Get());
  draw(g);
  if (target) {
    // Only w by h from the memory DC's origin is copied, to the target's origin.
    BitBlt(*target, 0, 0, w, h, mem.Get(), 0, 0, SRCCOPY);
  } else {
    HDC own = GetDC(window);
    BitBlt(own, 0, 0, w, h, mem.Get(), 0, 0, SRCCOPY);
    ReleaseDC(window, own);
  }
  // The Graphics is deleted while the memory DC still lives; mem is released when the scope ends.
  g.Delete();
}

// Only BST_CHECKED counts; an indeterminate box reads as unchecked.
bool IsChecked(HWND window) { return SendMessageA(window, BM_GETCHECK, 0, 0) == BST_CHECKED; }

}  // namespace

bool MakeCaptionFont(graphics::Font& font, const SkinButtonRecord& record, int unit) {
  // Face, size and style come from the record only when both face and size are set; a face with
  // size 0 gives the fallback face at size 12, style 0.
  bool usable = !record.FontFace.empty() && record.FontSize != 0;
  const qm::Text& face = usable ? record.FontFace : qm::Text(kCaptionFace);
  return MakeSkinFont(font, face, F(usable ? record.FontSize : kCaptionSize), usable ? record.FontStyle : 0, unit);
}

void PaintPushButton(HWND window, HDC target, int state, const RECT& rect) {
  SkinButtonRecord* record = RecordOf(window);
  if (!record) return;
  PaintOverBackground(window, target, rect, [&](graphics::Graphics& g) {
    float L = F(rect.left), T = F(rect.top);
    int W = rect.right - rect.left, H = rect.bottom - rect.top;
    // Translucent white rounded base drawn in every state.
    FillSolid(g, RoundRectPath(L, T, F(W - 1), F(H - 1), 5), C(kWhite, 120));
    if (state & PaintDisabled) {
      graphics::SolidBrush grey;
      grey.Create(C(kLightGrey, 255));
      g.FillRectangle(grey, L, T, F(W), F(H));
      auto path = RoundRectPath(L, T, F(W - 1), F(H - 1), 5);
      graphics::LinearGradientBrush brush;
      // Created with two equal colours; SetInterpolationColors then sets three stops, white at
      // both ends and a faint dark band at 0.6 of the height.
      brush.Create({L, T}, {L, T + F(H)}, C(kWhite, 50), C(kWhite, 50));
      std::array<Argb, 3> colours{C(kWhite, 50), C(kBlack, 10), C(kWhite, 50)};
      std::array<float, 3> positions{0.0f, 0.6f, 1.0f};
      brush.SetInterpolationColors(colours, positions);
      g.FillPath(brush, path);
      Stroke(g, path, C(kBlack, 80));
    } else {
      auto p = RoundRectPath(L, T, F(W - 1), F(H - 1), 5);
      FillGradient(g, p, {L, T}, {L, T + F(H - 1)}, C(kWhite, 0), C(kGrey, 60));
      {
        graphics::GraphicsPath gloss;
        gloss.Create(graphics::FillModeAlternate);
        // The gloss covers the top half, H * 0.5 truncated: H = 25 gives 12.
        AddTopGlossPath(gloss, rect.left, rect.top, W - 1, static_cast<int>(H * 0.5), 5);
        FillGradient(g, gloss, {L, T}, {L, T + F(H) * 0.5f}, C(kWhite, 50), C(kWhite, 10));
      }
      // Hot wins over focused; only one outline style is drawn.
      if (state & PaintHot) {
        FillGradient(g, p, {L, T}, {L, T + F(H - 1)}, Theme(60), Theme(10));
        Stroke(g, p, Theme(255));
      } else if (state & PaintFocused) {
        StrokeGlow(g, p, 3, kFocusGlow, 120);
        Stroke(g, p, C(kBlack, 70));
      } else {
        Stroke(g, p, C(kBlack, 120));
      }
      if (state & PaintPressed)
        FillGradient(g, RoundRectPath(L + 2, T + 2, F(W - 3), F(H - 3), 5), {2, 2}, {2, F(H - 2)}, Theme(60),
                     C(kWhite, 100));
    }
    DrawCaption(g, window, *record, graphics::UnitWorld, LayoutIn({0, 2, F(W), F(H)}));
  });
}

void PaintIconButton(HWND window, HDC target, int state, const RECT& rect) {
  SkinButtonRecord* record = RecordOf(window);
  if (!record) return;
  RECT rc{};
  // The client rectangle sizes the picture and the side caption box, while rect sizes the
  // background and frames.
  GetClientRect(window, &rc);
  PaintOverBackground(window, target, rect, [&](graphics::Graphics& g) {
    float L = F(rect.left), T = F(rect.top);
    int W = rect.right - rect.left, H = rect.bottom - rect.top;
    if (state & PaintDisabled) {
      FillGradient(g, RoundRectPath(L + 2, T + 2, F(W - 6), F(H - 6), 5), {1, 1}, {1, F(H)}, C(kGrey, 50),
                   C(kWhite, 0));
    } else {
      if (state & PaintHot) {
        FillGradient(g, RoundRectPath(L + 2, T + 1, F(W - 5), F(H - 4), 2), {L + 1, T + 1}, {L + 1, T + F(H - 4)},
                     C(kWhite, 50), C(kWhite, 40));
        graphics::GraphicsPath line;
        line.Create(graphics::FillModeAlternate);
        line.AddLine(L + 1, F(H - 4), F(W - 1), F(H - 4));
        graphics::LinearGradientBrush shine;
        shine.Create({L + 1, T + 1}, {F(W - 1), T + 1}, C(kWhite, 10), C(kWhite, 255));
        shine.SetBlendTriangularShape(0.5f, 0.8f);  // brightest in the middle
        graphics::Pen pen;
        pen.CreateFromBrush(shine, 2);
        g.DrawPath(pen, line);
      }
      // Focused or hot adds an inner fill plus a dark outer and light inner rounded outline; a
      // button in neither state gets no frame.
      if (state & (PaintFocused | PaintHot)) {
        FillGradient(g, RoundRectPath(L + 2, T + 2, F(W - 5), F(H - 5), 2), {2, 3}, {2, F(H)}, C(kWhite, 60),
                     C(kWhite, 50));
        Stroke(g, RoundRectPath(L, T, F(W - 2), F(H - 2), 5), C(kBlack, 60));
        Stroke(g, RoundRectPath(L + 1, T + 1, F(W - 4), F(H - 4), 5), C(kWhite, 120));
      }
    }
    CaptionLayout layout;
    // Picture beside caption: the square side s is 80% of the client height, so bottom 30 gives
    // 24; with a caption the picture sits at x 3 and the text box starts at s + 5 = 29, otherwise
    // the picture is centred.
    if (record->IconLayout != 0 && !record->Picture.empty()) {
      layout.Alignment = graphics::StringAlignmentNear;
      int s = static_cast<int>(rc.bottom * 0.8);
      graphics::Image picture;
      picture.FromMemory(record->Picture);
      if (!record->Caption.empty())
        g.DrawImageRect(picture, 3, F(H - s) / 2, F(s), F(s));
      else
        g.DrawImageRect(picture, F(W - s) / 2, F(H - s) / 2, F(s), F(s));
      picture.Dispose();
      layout.Box = {F(s + 5), 2, F(rc.right - s - 7), F(rc.bottom)};
    } else if (record->IconLayout != 0) {
      layout.Box = {0, 0, F(W), F(H)};
    } else {
      // Picture above caption: s is 80% of what the caption leaves, so H 40 and size 12 give (40 -
      // 12 - 2) * 0.8 = 20.8, truncated to 20; the picture sits at 5% of H and the caption box
      // starts 2 below it.
      int s = static_cast<int>((H - CaptionSizeOf(*record) - 2) * 0.8);
      if (!record->Picture.empty()) {
        graphics::Image picture;
        picture.FromMemory(record->Picture);
        g.DrawImageRect(picture, F(W - s) / 2, F(H) * 0.05f, F(s), F(s));
        picture.Dispose();
      }
      layout.LineAlignment = graphics::StringAlignmentNear;
      // Near line alignment and ellipsis trimming place long captions on the strip below the
      // picture.
      layout.Trimming = graphics::StringTrimmingEllipsisCharacter;
      layout.Box = {0, F(s) + F(H) * 0.05f + 2, F(W), F(H - s)};
    }
    DrawCaption(g, window, *record, graphics::UnitPixel, layout);
  });
}

void PaintPictureButton(HWND window, HDC target, int state, const RECT& rect) {
  SkinButtonRecord* record = RecordOf(window);
  if (!record) return;
  PaintOverBackground(window, target, rect, [&](graphics::Graphics& g) {
    // The normal picture, framed by a path that the fill then covers.
    auto framed = [&](float extra, int corner, Argb line, Argb top, Argb bottom) {
      graphics::Image picture;
      picture.FromMemory(record->Picture);
      float w = F(picture.GetWidth()), h = F(picture.GetHeight());
      auto path = RoundRectPath(0, 0, w + extra, h + extra, corner);
      Stroke(g, path, line);
      FillGradient(g, path, {0, 0}, {0, h + extra}, top, bottom);
      g.DrawImageRect(picture, 2, 2, w, h);
    };
    // natural draws at the image's own size; otherwise DrawImageRect scales it to its pixel width
    // and height.
    auto own = [&](const qm::ByteBuffer& bytes, bool natural) {
      graphics::Image picture;
      picture.FromMemory(bytes);
      if (natural)
        g.DrawImage(picture, 2, 2);
      else
        g.DrawImageRect(picture, 2, 2, F(picture.GetWidth()), F(picture.GetHeight()));
    };
    // Disabled beats hot, and hot beats pressed; each state uses its own picture when the record
    // has one, otherwise the normal picture framed in that state's colours.
    if (state & PaintDisabled) {
      if (!record->DisabledPicture.empty())
        own(record->DisabledPicture, true);
      else
        framed(2, 5, C(kBlack, 80), C(kWhite, 60), C(kBlack, 100));
    } else if (state & PaintHot) {
      if (!record->HoverPicture.empty())
        own(record->HoverPicture, false);
      else
        framed(3, 3, Theme(250), C(kWhite, 120), Theme(100));
    } else if (state & PaintPressed) {
      if (!record->PressedPicture.empty())
        own(record->PressedPicture, true);
      else
        framed(3, 3, Theme(250), C(kBlack, 60), C(kWhite, 100));
    } else {
      own(record->Picture, false);
    }
  });
}

void PaintRadio(HWND window, int state) {
  SkinButtonRecord* record = RecordOf(window);
  if (!record) return;
  RECT rc{};
  GetClientRect(window, &rc);
  // Radios and check boxes paint the whole client area and copy to the window's own DC.
  PaintOverBackground(window, std::nullopt, rc, [&](graphics::Graphics& g) {
    g.SetSmoothingMode(graphics::SmoothingModeAntiAlias);
    float L = F(rc.left), T = F(rc.top), W = F(rc.right - rc.left), H = F(rc.bottom - rc.top);
    // y0 centres the 12-unit ring: H = 20 gives y0 = T + 4.
    float y0 = T + (H - 12) / 2;
    Stroke(g, Ellipse(L + 2, y0, 12, 12), C(kBlack, 200));
    auto disc = Ellipse(L + 3, T + (H - 11) / 2 + 1, 9, 9);
    Stroke(g, disc, C(kWhite, 255));
    FillSolid(g, disc, C(kWhite, 255));
    FillGradient(g, disc, {L + 3, y0 + 1}, {L + 10, y0 + 11}, C(kBlack, 100), C(kBlack, 0));
    if (state & PaintHot) {
      FillGradient(g, disc, {L + 3, y0 + 1}, {L + 11, y0 + 12}, Theme(100), C(kBlack, 0));
      StrokeGlow(g, disc, 2, kFocusGlow, 30);
    }
    // Checked adds a 6-unit dot shaded from a translucent white centre to teal at its edge.
    if (IsChecked(window)) {
      auto dot = Ellipse(L + 5, y0 + 3, 6, 6);
      graphics::PathGradientBrush brush;
      brush.FromPath(dot);
      brush.SetCenterColor(C(kWhite, 100));
      std::array<Argb, 1> surround{C(kTeal, 255)};
      brush.SetSurroundColors(surround);
      Stroke(g, dot, C(kBlack, 200));
      g.FillPath(brush, dot);
    }
    // The caption starts 18 units right, past the ring, aligned near.
    DrawCaption(g, window, *record, graphics::UnitPixel,
                LayoutIn({L + 18, 2, W, H}, graphics::StringAlignmentNear));
  });
}

void PaintCheckBox(HWND window, int state) {
  SkinButtonRecord* record = RecordOf(window);
  if (!record) return;
  RECT rc{};
  GetClientRect(window, &rc);
  PaintOverBackground(window, std::nullopt, rc, [&](graphics::Graphics& g) {
    float L = F(rc.left), T = F(rc.top), W = F(rc.right - rc.left), H = F(rc.bottom - rc.top);
    // y1 centres the 13-unit glyphs: H = 21 gives y1 = T + 4.
    float y1 = T + (H - 13) / 2;
    {
      // The off glyph is always drawn; the on glyph is drawn over it when checked.
      graphics::Image off;
      off.FromMemory(CheckBoxOffGlyph());
      g.DrawImage(off, L, y1);
    }
    if (IsChecked(window)) {
      graphics::Image on;
      on.FromMemory(CheckBoxOnGlyph());
      g.DrawImage(on, L, y1);
    }
    if (state & PaintHot) {
      graphics::GraphicsPath square;
      square.Create(graphics::FillModeAlternate);
      square.AddRectangle(L, y1, 13, 13);
      float top = T + (H - 12) / 2;
      FillGradient(g, square, {L + 3, top + 1}, {L + 11, top + 12}, Theme(100), C(kBlack, 0));
      StrokeGlow(g, square, 2, kFocusGlow, 30);
    }
    // The caption starts 17 units right and is 19 narrower than the box.
    DrawCaption(g, window, *record, graphics::UnitPixel,
                LayoutIn({L + 17, 2, W - 19, H}, graphics::StringAlignmentNear));
  });
}

}  // namespace skin
