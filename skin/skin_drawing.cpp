#include "skin/skin_drawing.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "common/colour.h"
#include "common/gbk_text.h"
#include "graphics/bitmap.h"
#include "graphics/font.h"
#include "graphics/gdiplus_values.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/pen.h"
#include "graphics/solid_brush.h"
#include "graphics/string_format.h"
#include "skin/skin_font.h"

namespace skin {

graphics::Argb ColorRefToArgb(COLORREF colour, std::optional<int> alpha) {
  return qm::ArgbOf(colour, static_cast<std::uint8_t>(alpha.value_or(255) & 0xFF));
}

graphics::RectF MakeRect(float x, float y, float width, float height) { return graphics::RectF{x, y, width, height}; }

void AddRoundRectPath(graphics::GraphicsPath& path, float x, float y, float width, float height, int corner) {
  float r = static_cast<float>(std::clamp(corner, 1, 100));
  float right = x + width, bottom = y + height;
  path.AddArc(right - r, y, r, r, 270, 90);
  // One pixel larger and one up and left, as the skins have always drawn it.
  path.AddArc(right - r - 1, bottom - r - 1, r + 1, r + 1, 0, 90);
  path.AddArc(x, bottom - r, r, r, 90, 90);
  path.AddArc(x, y, r, r, 180, 90);
  path.CloseFigure();
}

void AddTopGlossPath(graphics::GraphicsPath& path, int x, int y, int width, int height, int corner) {
  auto f = [](int v) { return static_cast<float>(v); };
  path.AddLine(f(x), f(y + height), f(x), f(y + corner));
  path.AddArc(f(x), f(y), f(corner), f(corner), 180, 90);
  path.AddLine(f(x + corner), f(y), f(x + width - corner), f(y));
  path.AddArc(f(x + width - corner), f(y), f(corner), f(corner), 270, 90);
  path.AddLine(f(x + width), f(y + corner), f(x + width), f(y + height));
}

void StrokeGlow(graphics::Graphics& graphics, const graphics::GraphicsPath& path, int count, COLORREF colour,
                int alpha) {
  graphics::Pen pen;
  pen.Create(ColorRefToArgb(colour, alpha), 1);
  for (int i = 1; i <= count; ++i) {
    pen.SetWidth(static_cast<float>(i));
    graphics.DrawPath(pen, path);
  }
}

namespace {

// The text layout breaks lines at LF only and draws a CR as a missing glyph: every line end,
// CR LF or a lone CR, becomes one LF. A CR byte is never part of a double-byte character.
qm::Text WithLfLineEnds(const qm::Text& text) { return qm::Replace(qm::Replace(text, "\r\n", "\n"), "\r", "\n"); }

// One run of the text in one colour into one box.
void DrawTextIn(graphics::Graphics& target, const qm::Text& text, const graphics::Font& font,
                const graphics::StringFormat& format, graphics::Argb colour, float x, float y, float w, float h) {
  graphics::SolidBrush brush;
  brush.Create(colour);
  target.DrawString(text, font, brush, graphics::RectF{x, y, w, h}, &format);
}

}  // namespace

void DrawHaloText(graphics::Graphics& target, const qm::Text& given, const graphics::RectF& layout,
                  COLORREF textColour, COLORREF haloColour, int blur, const HaloTextOptions& options) {
  using namespace graphics;
  const qm::Text text = WithLfLineEnds(given);
  int n = static_cast<int>(layout.Width), m = static_cast<int>(layout.Height);
  float c = static_cast<float>(std::max(blur, 1));
  Font font;
  MakeSkinFont(font, options.Face, options.Size, options.Style);
  StringFormat format;
  format.Create(0, 0);
  format.SetAlignment(options.Alignment);
  format.SetLineAlignment(options.LineAlignment);
  float fn = static_cast<float>(n), fm = static_cast<float>(m);

  // A sharp copy in the halo colour, shrunk and grown back: the blur.
  Bitmap sharp;
  sharp.Create(n, m);
  {
    Graphics g;
    g.FromImage(sharp);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.SetCompositingQuality(CompositingQualityGammaCorrected);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    g.SetPixelOffsetMode(PixelOffsetModeNone);
    DrawTextIn(g, text, font, format, ColorRefToArgb(haloColour), c / 2, c / 2, fn + c / 2, fm + c / 2);
  }
  Bitmap small;
  small.Create(static_cast<int>(fn / c), static_cast<int>(fm / c));
  {
    Graphics g;
    g.FromImage(small);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    g.SetCompositingQuality(CompositingQualityHighQuality);
    g.SetPixelOffsetMode(PixelOffsetModeNone);
    g.DrawImageRect(sharp, 0, 0, fn / c, fm / c);
  }
  sharp.Dispose();
  Bitmap halo;
  halo.Create(n, m);
  {
    Graphics g;
    g.FromImage(halo);
    g.SetCompositingQuality(CompositingQualityGammaCorrected);
    g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.DrawImageRect(small, 0, 0, fn, fm);
    small.Dispose();
    // A faint rim one pixel around.
    Argb rim = ColorRefToArgb(haloColour, 60);
    DrawTextIn(g, text, font, format, rim, c / 2 - 1, 0.7f * c, fn, fm);
    DrawTextIn(g, text, font, format, rim, c / 2 + 1, 0.7f * c, fn, fm);
    DrawTextIn(g, text, font, format, rim, c / 2, 0.7f * c - 1, fn, fm);
    DrawTextIn(g, text, font, format, rim, c / 2, 0.7f * c + 1, fn, fm);
  }
  target.SetSmoothingMode(SmoothingModeAntiAlias);
  target.DrawImage(halo, layout.X - c / 2, layout.Y - 0.6f * c);
  halo.Dispose();
  DrawTextIn(target, text, font, format, ColorRefToArgb(textColour), layout.X, layout.Y, fn, fm);
}

namespace {

// The box the text takes in that font when laid out in the layout box with that format.
graphics::RectF MeasureIn(const qm::Text& text, const qm::Text& face, float size, int style,
                          const graphics::RectF& layout, const graphics::StringFormat* format) {
  HDC dc = CreateCompatibleDC(nullptr);
  graphics::RectF box;
  {
    graphics::Graphics g;
    g.FromHDC(dc);
    graphics::Font font;
    MakeSkinFont(font, face, size, style);
    if (!g.MeasureString(text, font, layout, format, box)) box = {};
  }
  DeleteDC(dc);
  return box;
}

}  // namespace

float MeasureHaloTextHeight(const qm::Text& text, float width, const HaloTextOptions& options) {
  if (width <= 0 || text.empty()) return 0;
  graphics::StringFormat format;
  format.Create(0, 0);
  format.SetAlignment(options.Alignment);
  // Tall enough for any text: the measure then counts every line the width makes.
  return MeasureIn(WithLfLineEnds(text), options.Face, options.Size, options.Style,
                   graphics::RectF{0, 0, width, 1e7f}, &format)
      .Height;
}

qm::Text HaloTextThatFits(const qm::Text& text, float width, float height, const HaloTextOptions& options) {
  if (MeasureHaloTextHeight(text, width, options) <= height) return text;
  // Where each character starts: a cut never falls inside a double-byte character.
  std::vector<std::size_t> starts;
  for (std::size_t i = 0; i < text.size(); i += qm::UnitLength(text, i)) starts.push_back(i);
  auto cutAfter = [&](std::size_t count) {
    return qm::TrimRight(std::string_view(text).substr(0, starts[count])) + "…";
  };
  // The longest start that fits with the mark after it: fewer characters never take more lines.
  std::size_t fits = 0, over = starts.size();
  while (over - fits > 1) {
    std::size_t mid = fits + (over - fits) / 2;
    if (MeasureHaloTextHeight(cutAfter(mid), width, options) <= height)
      fits = mid;
    else
      over = mid;
  }
  return cutAfter(fits);
}

int MeasureTextWidth(const qm::Text& text, const qm::Text& face, int size, int style) {
  graphics::RectF box = MeasureIn(text, face, static_cast<float>(size), style, graphics::RectF{}, nullptr);
  // A width a hair below a whole number counts as that number.
  return static_cast<int>(std::floor(static_cast<double>(box.Width) + 1e-12)) + 1;
}

graphics::GraphicsPath RoundRectPath(float x, float y, float width, float height, int corner) {
  graphics::GraphicsPath path;
  path.Create();
  AddRoundRectPath(path, x, y, width, height, corner);
  return path;
}

void FillGradient(graphics::Graphics& g, const graphics::GraphicsPath& path, float x1, float y1, float x2, float y2,
                  graphics::Argb from, graphics::Argb to) {
  graphics::LinearGradientBrush brush;
  brush.Create(graphics::PointF{x1, y1}, graphics::PointF{x2, y2}, from, to);
  g.FillPath(brush, path);
}

void StrokePath(graphics::Graphics& g, const graphics::GraphicsPath& path, graphics::Argb colour) {
  graphics::Pen pen;
  pen.Create(colour, 1);
  g.DrawPath(pen, path);
}

}  // namespace skin
