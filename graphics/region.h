#pragma once
// A GDI+ region. Graphics::MeasureCharacterRanges fills arrays of them; Graphics takes them
// for filling and clipping.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "graphics/foreign_handle.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

class Graphics;
class GraphicsPath;

class Region : public GdiplusBase {
 public:
  Region() = default;
  ~Region() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(Region)

  bool Delete();
  // Creating methods: the new region replaces what the object held.
  bool Create();  // infinite
  bool FromRect(const RectF& rect);
  bool FromRectI(const RectI& rect);
  bool FromPath(const GraphicsPath& path);
  bool FromHRGN(HRGN region);
  // Region data as GetData returns it; a size outside the buffer is refused (status 2).
  bool FromRegionData(const std::vector<std::uint8_t>& data, int size);
  bool Clone(Region& copy) const;

  bool MakeInfinite();
  bool MakeEmpty();
  // Combine mode left out: 1, intersect (0 replaces).
  bool CombineRect(const RectF& rect, int mode = 1);
  bool CombineRectI(const RectI& rect, int mode = 1);
  bool CombineRegion(const Region& other, int mode = 1);
  bool CombinePath(const GraphicsPath& path, int mode = 1);
  bool Translate(float dx, float dy);
  bool TranslateI(int dx, int dy);
  bool Transform(const MatrixHandle& matrix);

  // Zeroed rectangle when GDI+ fails.
  RectF GetBounds(const Graphics& graphics) const;
  RectI GetBoundsI(const Graphics& graphics) const;
  unsigned GetDataSize() const;
  // A zero-filled buffer of bufferSize bytes that GDI+ fills; a negative size is refused
  // (status 2, empty buffer).
  std::vector<std::uint8_t> GetData(int bufferSize, unsigned* sizeFilled = nullptr) const;
  HRGN GetHRGN(const Graphics& graphics) const;
  bool IsEmpty(const Graphics& graphics) const;
  bool IsInfinite(const Graphics& graphics) const;
  bool Equals(const Region& other, const Graphics& graphics) const;
  bool IsVisiblePoint(const PointF& point, const Graphics* graphics = nullptr) const;
  bool IsVisiblePointI(const PointI& point, const Graphics* graphics = nullptr) const;
  bool IsVisibleRect(const RectF& rect, const Graphics* graphics = nullptr) const;
  bool IsVisibleRectI(const RectI& rect, const Graphics* graphics = nullptr) const;
  unsigned GetRegionScansCount(const MatrixHandle& matrix) const;
  // Replaces the array by the scan rectangles; returns their number (0 when it cannot be had).
  int GetRegionScans(const MatrixHandle& matrix, std::vector<RectF>& rects) const;
  int GetRegionScansI(const MatrixHandle& matrix, std::vector<RectI>& rects) const;

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
