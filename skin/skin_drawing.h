#pragma once
// The drawing services every skin painter shares: colours, the rounded and gloss outlines,
// the glow stroke, halo text and text measuring.
#include <windows.h>

#include <optional>

#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {
class Graphics;
class GraphicsPath;
}  // namespace graphics

namespace skin {

// GDI+ colour of a COLORREF (its top byte ignored) with the low 8 bits of alpha; 255 when no
// alpha is given.
graphics::Argb ColorRefToArgb(COLORREF colour, std::optional<int> alpha = std::nullopt);

graphics::RectF MakeRect(float x, float y, float width, float height);

// Appends a closed rounded rectangle; the corner (clamped to 1..100) is the side of each
// corner arc's square, so the visible radius is half of it.
void AddRoundRectPath(graphics::GraphicsPath& path, float x, float y, float width, float height, int corner);
// A fresh path holding that rounded rectangle.
graphics::GraphicsPath RoundRectPath(float x, float y, float width, float height, int corner);
// Appends the open outline of the left side, rounded top and right side of a rectangle.
void AddTopGlossPath(graphics::GraphicsPath& path, int x, int y, int width, int height, int corner);
// Fills the path with a gradient running from (x1, y1) in `from` to (x2, y2) in `to`.
void FillGradient(graphics::Graphics& graphics, const graphics::GraphicsPath& path, float x1, float y1, float x2,
                  float y2, graphics::Argb from, graphics::Argb to);
// Outlines the path with a 1-pixel pen.
void StrokePath(graphics::Graphics& graphics, const graphics::GraphicsPath& path, graphics::Argb colour);
// Strokes the path `count` times with pens 1, 2, ... pixels wide: a glow densest on the path.
void StrokeGlow(graphics::Graphics& graphics, const graphics::GraphicsPath& path, int count, COLORREF colour,
                int alpha);

struct HaloTextOptions {
  qm::Text Face = "宋体";
  int Style = 0;
  float Size = 12;
  int Alignment = 0;      // 0 near, 1 centre, 2 far
  int LineAlignment = 0;  // the same, vertically
};

// The text in `textColour` over a soft halo of `haloColour`, made by drawing it at 1/blur of
// the box's size and scaling it back up. Callers pass a blur of at least 1 (every one passes 4).
void DrawHaloText(graphics::Graphics& graphics, const qm::Text& text, const graphics::RectF& layout,
                  COLORREF textColour, COLORREF haloColour, int blur, const HaloTextOptions& options = {});

// Height the text takes when DrawHaloText lays it out in a box of that width (0 for no text).
float MeasureHaloTextHeight(const qm::Text& text, float width, const HaloTextOptions& options = {});

// The text as it fits a box of that width and height: all of it when its lines fit, else as
// much of its start as fits with "…" after it (just "…" when not even that fits).
qm::Text HaloTextThatFits(const qm::Text& text, float width, float height, const HaloTextOptions& options = {});

// Width in pixels of the text in that font, rounded down, plus 1 (1 for the empty text).
int MeasureTextWidth(const qm::Text& text, const qm::Text& face, int size, int style = 0);

}  // namespace skin
