#pragma once
// A GDI+ drawing surface (GpGraphics) over a device context or a picture.
#include <windows.h>

#include <optional>

#include "common/text.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

class Brush;
class Font;
class GraphicsPath;
class Image;
class Pen;
class StringFormat;

class Graphics : public GdiplusBase {
 public:
  Graphics() = default;
  ~Graphics() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(Graphics)

  bool Delete() { return DeleteHeld(); }
  // Draws into the device context; with a device handle given (even 0) GDI+ is told the
  // device too.
  bool FromHDC(HDC dc, std::optional<HANDLE> device = std::nullopt);
  // Draws into the picture (a 32-bit ARGB bitmap for the skins).
  bool FromImage(Image& image);

  // Quality modes: GDI+ enumeration values (see gdiplus_values.h).
  bool SetSmoothingMode(int mode);
  bool SetCompositingQuality(int quality);
  bool SetInterpolationMode(int mode);
  bool SetPixelOffsetMode(int mode);

  // Fills the surface inside the clip; left out, with transparent black.
  bool Clear(Argb colour = 0);
  bool FillRectangle(const Brush& brush, float x, float y, float width, float height);
  bool FillPath(const Brush& brush, const GraphicsPath& path);
  bool DrawPath(const Pen& pen, const GraphicsPath& path);
  bool DrawRectangle(const Pen& pen, float x, float y, float width, float height);
  bool DrawLine(const Pen& pen, float x1, float y1, float x2, float y2);

  // A text laid out in `layout` (left out, the zero rectangle: unbounded from its origin) as
  // `format` says (left out: GDI+'s default).
  bool DrawString(const qm::Text& text, const Font& font, const Brush& brush, const RectF& layout = {},
                  const StringFormat* format = nullptr);
  // The bounding box the text would take, into `result`.
  bool MeasureString(const qm::Text& text, const Font& font, const RectF& layout, const StringFormat* format,
                     RectF& result);

  // The picture at its own size (scaled by its resolution against the target's) at (x, y).
  bool DrawImage(const Image& image, float x, float y);
  // The whole picture into the rectangle; unit left out is pixels (2), a given 0 stays 0.
  bool DrawImageRect(const Image& image, float x, float y, float width, float height,
                     std::optional<int> unit = std::nullopt);

  // Combine mode left out: 0, replace (3 is xor).
  bool SetClipRect(float x, float y, float width, float height, int combineMode = 0);
  bool SetClipPath(const GraphicsPath& path, int combineMode = 0);
  bool ResetClip();

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
