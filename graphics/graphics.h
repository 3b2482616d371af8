#pragma once
// A GDI+ drawing surface (GpGraphics) over a device context or a picture.
#include <windows.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "common/text.h"
#include "graphics/foreign_handle.h"
#include "graphics/gdiplus_base.h"
#include "graphics/transform_operations.h"

namespace graphics {

class Brush;
class Font;
class GraphicsPath;
class Image;
class Pen;
class Region;
class StringFormat;

class Graphics : public GdiplusBase, public TransformOperations<Graphics> {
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

  // ---- The rest of the drawing surface's operations (graphics_more.cpp) ----
  // Finishes pending drawing (FlushIntention: 0 flush, 1 sync); reports nothing.
  void Flush(int intention = 0);
  // Draws into the window; the ICM routine when `useIcm`.
  bool FromHWND(HWND window, bool useIcm = false);
  // A device context for GDI drawing until ReleaseHDC; 0 when GDI+ refuses.
  HDC GetHDC();
  bool ReleaseHDC(HDC dc);
  bool GetRenderingOrigin(int& x, int& y) const;
  bool SetRenderingOrigin(int x, int y);
  int GetCompositingMode() const;
  bool SetCompositingMode(int mode);
  int GetCompositingQuality() const;
  bool SetTextRenderingHint(int hint);
  int GetTextRenderingHint() const;
  bool SetTextContrast(unsigned contrast);
  unsigned GetTextContrast() const;
  int GetInterpolationMode() const;
  int GetSmoothingMode() const;
  int GetPixelOffsetMode() const;

  bool SetPageUnit(int unit);
  int GetPageUnit() const;
  bool SetPageScale(float scale);
  float GetPageScale() const;
  float GetDpiX() const;
  float GetDpiY() const;
  // CoordinateSpace: 0 world, 1 page, 2 device. The points are transformed in place.
  bool TransformPoints(int destinationSpace, int sourceSpace, std::span<PointF> points);
  bool TransformPointsI(int destinationSpace, int sourceSpace, std::span<PointI> points);
  // Rewrites `colour` to the nearest the surface can show and returns it.
  Argb GetNearestColor(Argb& colour) const;

  bool DrawLineI(const Pen& pen, int x1, int y1, int x2, int y2);
  bool DrawLines(const Pen& pen, std::span<const PointF> points);
  bool DrawLinesI(const Pen& pen, std::span<const PointI> points);
  bool DrawArc(const Pen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool DrawArcI(const Pen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
  bool DrawBezier(const Pen& pen, float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4);
  bool DrawBezierI(const Pen& pen, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
  bool DrawBeziers(const Pen& pen, std::span<const PointF> points);
  bool DrawBeziersI(const Pen& pen, std::span<const PointI> points);
  bool DrawRectangleI(const Pen& pen, int x, int y, int width, int height);
  bool DrawRectangles(const Pen& pen, std::span<const RectF> rects);
  bool DrawRectanglesI(const Pen& pen, std::span<const RectI> rects);
  bool DrawEllipse(const Pen& pen, float x, float y, float width, float height);
  bool DrawEllipseI(const Pen& pen, int x, int y, int width, int height);
  bool DrawPie(const Pen& pen, float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool DrawPieI(const Pen& pen, int x, int y, int width, int height, float startAngle, float sweepAngle);
  bool DrawPolygon(const Pen& pen, std::span<const PointF> points);
  bool DrawPolygonI(const Pen& pen, std::span<const PointI> points);
  bool DrawCurve(const Pen& pen, std::span<const PointF> points);
  bool DrawCurveI(const Pen& pen, std::span<const PointI> points);
  bool DrawCurve2(const Pen& pen, std::span<const PointF> points, float tension);
  bool DrawCurve2I(const Pen& pen, std::span<const PointI> points, float tension);
  bool DrawCurve3(const Pen& pen, std::span<const PointF> points, int offset, int segments, float tension);
  bool DrawCurve3I(const Pen& pen, std::span<const PointI> points, int offset, int segments, float tension);
  bool DrawClosedCurve(const Pen& pen, std::span<const PointF> points);
  bool DrawClosedCurveI(const Pen& pen, std::span<const PointI> points);
  bool DrawClosedCurve2(const Pen& pen, std::span<const PointF> points, float tension);
  bool DrawClosedCurve2I(const Pen& pen, std::span<const PointI> points, float tension);

  bool FillRectangleRect(const Brush& brush, const RectF& rect);
  bool FillRectangleI(const Brush& brush, int x, int y, int width, int height);
  bool FillRectangles(const Brush& brush, std::span<const RectF> rects);
  bool FillRectanglesI(const Brush& brush, std::span<const RectI> rects);
  // Fill mode 0 alternate, 1 winding.
  bool FillPolygon(const Brush& brush, std::span<const PointF> points, int fillMode = 0);
  bool FillPolygonI(const Brush& brush, std::span<const PointI> points, int fillMode = 0);
  bool FillEllipse(const Brush& brush, float x, float y, float width, float height);
  bool FillEllipseI(const Brush& brush, int x, int y, int width, int height);
  bool FillPie(const Brush& brush, float x, float y, float width, float height, float startAngle, float sweepAngle);
  bool FillPieI(const Brush& brush, int x, int y, int width, int height, float startAngle, float sweepAngle);
  bool FillClosedCurve(const Brush& brush, std::span<const PointF> points);
  bool FillClosedCurve2(const Brush& brush, std::span<const PointF> points, float tension, int fillMode = 0);
  bool FillClosedCurveI(const Brush& brush, std::span<const PointI> points);
  bool FillClosedCurve2I(const Brush& brush, std::span<const PointI> points, float tension, int fillMode = 0);
  bool FillRegion(const Brush& brush, const Region& region);

  // The text forms with UTF-16 text.
  bool DrawStringW(std::wstring_view text, const Font& font, const Brush& brush, const RectF& layout = {},
                   const StringFormat* format = nullptr);
  bool MeasureStringW(std::wstring_view text, const Font& font, const RectF& layout, const StringFormat* format,
                      RectF& result);
  // The bounds of the format's measurable character ranges, one region each. On success the
  // array is replaced by `count` regions; a count below 1 is refused (status 2) and on any
  // failure the array stays as it was and no region is left behind.
  bool MeasureCharacterRanges(const qm::Text& text, const Font& font, const RectF& layout,
                              const StringFormat& format, int count, std::vector<Region>& regions);
  bool MeasureCharacterRangesW(std::wstring_view text, const Font& font, const RectF& layout,
                               const StringFormat& format, int count, std::vector<Region>& regions);
  // Glyphs at given positions, one per character. DriverStringOptions flags left out: 1
  // (the text is character codes, not glyph indexes).
  bool DrawDriverString(const qm::Text& text, const Font& font, const Brush& brush, std::span<const PointF> positions,
                        int flags = 1, const MatrixHandle& matrix = {});
  bool DrawDriverStringW(std::wstring_view text, const Font& font, const Brush& brush,
                         std::span<const PointF> positions, int flags = 1, const MatrixHandle& matrix = {});

  bool DrawImageI(const Image& image, int x, int y);
  // At (x, y) truncated toward zero.
  bool DrawCachedBitmap(const CachedBitmapHandle& cached, float x, float y);
  bool DrawImageRectI(const Image& image, int x, int y, int width, int height, std::optional<int> unit = std::nullopt);
  // The picture into the parallelogram of its upper-left, upper-right and lower-left corners.
  bool DrawImagePoints(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3);
  bool DrawImagePointsI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3);
  // Source units left out: 2, pixels.
  bool DrawImagePointRect(const Image& image, float x, float y, float srcX, float srcY, float srcWidth,
                          float srcHeight, int srcUnit = 2);
  bool DrawImagePointRectI(const Image& image, int x, int y, int srcX, int srcY, int srcWidth, int srcHeight,
                           int srcUnit = 2);
  bool DrawImageRectRect(const Image& image, float x, float y, float width, float height, float srcX, float srcY,
                         float srcWidth, float srcHeight, int srcUnit = 2,
                         const ImageAttributesHandle& attributes = {});
  bool DrawImageRectRectI(const Image& image, int x, int y, int width, int height, int srcX, int srcY, int srcWidth,
                          int srcHeight, int srcUnit = 2, const ImageAttributesHandle& attributes = {});
  bool DrawImagePointsRect(const Image& image, float x1, float y1, float x2, float y2, float x3, float y3, float srcX,
                           float srcY, float srcWidth, float srcHeight, int srcUnit = 2,
                           const ImageAttributesHandle& attributes = {});
  bool DrawImagePointsRectI(const Image& image, int x1, int y1, int x2, int y2, int x3, int y3, int srcX, int srcY,
                            int srcWidth, int srcHeight, int srcUnit = 2,
                            const ImageAttributesHandle& attributes = {});

  // The records of a metafile, handed one by one to `callback` as if played at the destination.
  bool EnumerateMetafileDestPoint(const MetafileHandle& metafile, const PointF& destination,
                                  EnumerateMetafileCallback callback, void* callbackData = nullptr,
                                  const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileDestPointI(const MetafileHandle& metafile, const PointI& destination,
                                   EnumerateMetafileCallback callback, void* callbackData = nullptr,
                                   const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileDestPoints(const MetafileHandle& metafile, std::span<const PointF> destination,
                                   EnumerateMetafileCallback callback, void* callbackData = nullptr,
                                   const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileDestPointsI(const MetafileHandle& metafile, std::span<const PointI> destination,
                                    EnumerateMetafileCallback callback, void* callbackData = nullptr,
                                    const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileDestRect(const MetafileHandle& metafile, const RectF& destination,
                                 EnumerateMetafileCallback callback, void* callbackData = nullptr,
                                 const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileDestRectI(const MetafileHandle& metafile, const RectI& destination,
                                  EnumerateMetafileCallback callback, void* callbackData = nullptr,
                                  const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileSrcRectDestPoint(const MetafileHandle& metafile, const PointF& destination,
                                         const RectF& source, int srcUnit, EnumerateMetafileCallback callback,
                                         void* callbackData = nullptr, const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileSrcRectDestPointI(const MetafileHandle& metafile, const PointI& destination,
                                          const RectI& source, int srcUnit, EnumerateMetafileCallback callback,
                                          void* callbackData = nullptr, const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileSrcRectDestPoints(const MetafileHandle& metafile, std::span<const PointF> destination,
                                          const RectF& source, int srcUnit, EnumerateMetafileCallback callback,
                                          void* callbackData = nullptr,
                                          const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileSrcRectDestPointsI(const MetafileHandle& metafile, std::span<const PointI> destination,
                                           const RectI& source, int srcUnit, EnumerateMetafileCallback callback,
                                           void* callbackData = nullptr,
                                           const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileSrcRectDestRect(const MetafileHandle& metafile, const RectF& destination,
                                        const RectF& source, int srcUnit, EnumerateMetafileCallback callback,
                                        void* callbackData = nullptr, const ImageAttributesHandle& attributes = {});
  bool EnumerateMetafileSrcRectDestRectI(const MetafileHandle& metafile, const RectI& destination,
                                         const RectI& source, int srcUnit, EnumerateMetafileCallback callback,
                                         void* callbackData = nullptr, const ImageAttributesHandle& attributes = {});

  // Clip operations; combine mode left out: 0, replace.
  bool SetClipGraphics(const Graphics& other, int combineMode = 0);
  bool SetClipRectI(int x, int y, int width, int height, int combineMode = 0);
  bool SetClipRegion(const Region& region, int combineMode = 0);
  bool SetClipHrgn(HRGN region, int combineMode = 0);
  bool TranslateClip(float dx, float dy);
  bool TranslateClipI(int dx, int dy);
  // Writes the clip into the caller's existing region.
  bool GetClip(Region& region) const;
  // Zeros when GDI+ fails.
  RectF GetClipBounds() const;
  RectI GetClipBoundsI() const;
  RectF GetVisibleClipBounds() const;
  RectI GetVisibleClipBoundsI() const;
  bool IsClipEmpty() const;
  bool IsVisibleClipEmpty() const;
  bool IsVisiblePoint(float x, float y) const;
  bool IsVisiblePointI(int x, int y) const;
  bool IsVisibleRect(float x, float y, float width, float height) const;
  bool IsVisibleRectI(int x, int y, int width, int height) const;

  // GDI+'s state and container values, passed through unchanged.
  unsigned Save();
  bool Restore(unsigned state);
  unsigned BeginContainer(const RectF& destination, const RectF& source, int unit = 0);
  unsigned BeginContainerI(const RectI& destination, const RectI& source, int unit = 0);
  unsigned BeginContainer2();
  bool EndContainer(unsigned container);
  bool AddMetafileComment(std::span<const std::uint8_t> data);

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
