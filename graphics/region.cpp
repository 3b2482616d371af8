/*
 * Wraps a GpRegion. The From* methods build a new native region from a rectangle, a path, a GDI
 * region handle or serialized data and hand it to Store; Combine*, Translate* and Transform change
 * the held region in place; the remaining methods query it. Queries that need a device measure
 * against the given Graphics. Results read into locals default to zero or false when GDI+ leaves
 * them unwritten, and bounds are reset to zeros on failure. The scan queries share RegionScans,
 * which sizes the caller's vector from a count call before reading the rectangles.
 */
#include "graphics/region.h"

#include "graphics/flat_api.h"
#include "graphics/native_arrays.h"
#include "graphics/graphics.h"
#include "graphics/graphics_path.h"

namespace graphics {

namespace {

// The int is cast straight to GDI+'s CombineMode.
Gdiplus::CombineMode ModeOf(int mode) { return static_cast<Gdiplus::CombineMode>(mode); }

}  // namespace

int Region::DeleteNative(void* handle) noexcept {
  return flat::GdipDeleteRegion(static_cast<Gdiplus::GpRegion*>(handle));
}

bool Region::Delete() { return DeleteHeld(); }

bool Region::Create() {
  Gdiplus::GpRegion* made = nullptr;
  int status = flat::GdipCreateRegion(&made);
  return Store(status, made);
}

bool Region::FromRect(const RectF& rect) {
  Gdiplus::GpRegion* made = nullptr;
  // The reinterpret_cast relies on RectF having GDI+'s RectF layout.
  int status = flat::GdipCreateRegionRect(reinterpret_cast<const Gdiplus::RectF*>(&rect), &made);
  return Store(status, made);
}

bool Region::FromRectI(const RectI& rect) {
  Gdiplus::GpRegion* made = nullptr;
  int status = flat::GdipCreateRegionRectI(reinterpret_cast<const Gdiplus::Rect*>(&rect), &made);
  return Store(status, made);
}

bool Region::FromPath(const GraphicsPath& path) {
  Gdiplus::GpRegion* made = nullptr;
  int status = flat::GdipCreateRegionPath(Native<Gdiplus::GpPath>(path), &made);
  return Store(status, made);
}

bool Region::FromHRGN(HRGN region) {
  Gdiplus::GpRegion* made = nullptr;
  int status = flat::GdipCreateRegionHrgn(region, &made);
  return Store(status, made);
}

bool Region::FromRegionData(const std::vector<std::uint8_t>& data, int size) {
  // GDI+ reads as many bytes as it is told.
  if (size < 0 || static_cast<std::size_t>(size) > data.size()) return RefuseInvalid();
  Gdiplus::GpRegion* made = nullptr;
  // GDI+ takes a non-const pointer, hence the const_cast.
  int status = flat::GdipCreateRegionRgnData(const_cast<BYTE*>(data.data()), size, &made);
  return Store(status, made);
}

bool Region::Clone(Region& copy) const {
  Gdiplus::GpRegion* made = nullptr;
  int status = flat::GdipCloneRegion(As<Gdiplus::GpRegion>(), &made);
  // The outcome is stored through `copy`, so it lands on `copy` rather than on this region.
  return copy.Store(status, made);
}

bool Region::MakeInfinite() { return Record(flat::GdipSetInfinite(As<Gdiplus::GpRegion>())); }
bool Region::MakeEmpty() { return Record(flat::GdipSetEmpty(As<Gdiplus::GpRegion>())); }

bool Region::CombineRect(const RectF& rect, int mode) {
  return Record(flat::GdipCombineRegionRect(As<Gdiplus::GpRegion>(), reinterpret_cast<const Gdiplus::RectF*>(&rect),
                                            ModeOf(mode)));
}

bool Region::CombineRectI(const RectI& rect, int mode) {
  return Record(flat::GdipCombineRegionRectI(As<Gdiplus::GpRegion>(), reinterpret_cast<const Gdiplus::Rect*>(&rect),
                                             ModeOf(mode)));
}

bool Region::CombineRegion(const Region& other, int mode) {
  // `other` is only read; its native region is combined into this one by the mode.
  return Record(flat::GdipCombineRegionRegion(As<Gdiplus::GpRegion>(), other.As<Gdiplus::GpRegion>(), ModeOf(mode)));
}

bool Region::CombinePath(const GraphicsPath& path, int mode) {
  return Record(flat::GdipCombineRegionPath(As<Gdiplus::GpRegion>(),
                                            Native<Gdiplus::GpPath>(path), ModeOf(mode)));
}

bool Region::Translate(float dx, float dy) { return Record(flat::GdipTranslateRegion(As<Gdiplus::GpRegion>(), dx, dy)); }
bool Region::TranslateI(int dx, int dy) { return Record(flat::GdipTranslateRegionI(As<Gdiplus::GpRegion>(), dx, dy)); }

bool Region::Transform(const MatrixHandle& matrix) {
  return Record(flat::GdipTransformRegion(As<Gdiplus::GpRegion>(), MatrixOf(matrix)));
}

RectF Region::GetBounds(const Graphics& graphics) const {
  RectF bounds;
  // Zeroed on failure so a caller never sees a partial rectangle.
  if (!Record(flat::GdipGetRegionBounds(As<Gdiplus::GpRegion>(), Native<Gdiplus::GpGraphics>(graphics),
                                        reinterpret_cast<Gdiplus::RectF*>(&bounds))))
    bounds = {};
  return bounds;
}

RectI Region::GetBoundsI(const Graphics& graphics) const {
  RectI bounds;
  if (!Record(flat::GdipGetRegionBoundsI(As<Gdiplus::GpRegion>(), Native<Gdiplus::GpGraphics>(graphics),
                                         reinterpret_cast<Gdiplus::Rect*>(&bounds))))
    bounds = {};
  return bounds;
}

unsigned Region::GetDataSize() const {
  UINT size = 0;
  // Returns 0 when GDI+ does not write a size; the caller can pass this value as bufferSize to
  // GetData.
  Record(flat::GdipGetRegionDataSize(As<Gdiplus::GpRegion>(), &size));
  return size;
}

std::vector<std::uint8_t> Region::GetData(int bufferSize, unsigned* sizeFilled) const {
  if (bufferSize < 0) {
    RefuseInvalid();
    return {};
  }
  // From here on, the vector always has bufferSize bytes, even when GDI+ fills fewer; sizeFilled
  // tells how many were filled.
  std::vector<std::uint8_t> data(static_cast<std::size_t>(bufferSize));
  UINT filled = 0;
  // A failed call zero-fills the whole buffer, so no partial data comes back; filled stays 0
  // unless GDI+ wrote it.
  if (!Record(flat::GdipGetRegionData(As<Gdiplus::GpRegion>(), data.data(), bufferSize, &filled)))
    std::fill(data.begin(), data.end(), 0);
  // sizeFilled is optional; a null pointer skips the report.
  if (sizeFilled) *sizeFilled = filled;
  return data;
}

HRGN Region::GetHRGN(const Graphics& graphics) const {
  HRGN region = nullptr;
  // The HRGN stays null if GDI+ does not write one; a handle that does come back is a new GDI
  // region, which the caller releases with DeleteObject.
  Record(flat::GdipGetRegionHRgn(As<Gdiplus::GpRegion>(), Native<Gdiplus::GpGraphics>(graphics), &region));
  return region;
}

bool Region::IsEmpty(const Graphics& graphics) const {
  BOOL result = FALSE;
  // Each of these predicates reads false when the call fails, since result starts as FALSE.
  Record(flat::GdipIsEmptyRegion(As<Gdiplus::GpRegion>(), Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool Region::IsInfinite(const Graphics& graphics) const {
  BOOL result = FALSE;
  Record(flat::GdipIsInfiniteRegion(As<Gdiplus::GpRegion>(), Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool Region::Equals(const Region& other, const Graphics& graphics) const {
  BOOL result = FALSE;
  Record(flat::GdipIsEqualRegion(As<Gdiplus::GpRegion>(), other.As<Gdiplus::GpRegion>(), Native<Gdiplus::GpGraphics>(graphics),
                                 &result));
  return result != FALSE;
}

bool Region::IsVisiblePoint(const PointF& point, const Graphics* graphics) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisibleRegionPoint(As<Gdiplus::GpRegion>(), point.X, point.Y, Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool Region::IsVisiblePointI(const PointI& point, const Graphics* graphics) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisibleRegionPointI(As<Gdiplus::GpRegion>(), point.X, point.Y, Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool Region::IsVisibleRect(const RectF& rect, const Graphics* graphics) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisibleRegionRect(As<Gdiplus::GpRegion>(), rect.X, rect.Y, rect.Width, rect.Height,
                                       Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

bool Region::IsVisibleRectI(const RectI& rect, const Graphics* graphics) const {
  BOOL result = FALSE;
  Record(flat::GdipIsVisibleRegionRectI(As<Gdiplus::GpRegion>(), rect.X, rect.Y, rect.Width, rect.Height,
                                        Native<Gdiplus::GpGraphics>(graphics), &result));
  return result != FALSE;
}

unsigned Region::GetRegionScansCount(const MatrixHandle& matrix) const {
  UINT count = 0;
  Record(flat::GdipGetRegionScansCount(As<Gdiplus::GpRegion>(), &count, MatrixOf(matrix)));
  return count;
}

namespace {

template <class Rect, class NativeRect, class Scans>
int RegionScans(Gdiplus::GpRegion* region, const MatrixHandle& matrix, std::vector<Rect>& rects, Scans scans) {
  // Both calls get the same matrix, so the count matches the rectangles that the second call
  // reads.
  UINT count = 0;
  if (!Record(flat::GdipGetRegionScansCount(region, &count, MatrixOf(matrix)))) return 0;
  // Replaces the caller's vector by count zeroed rectangles; a failed count call returns 0 before
  // this point and leaves the vector untouched.
  rects.assign(count, Rect{});
  // written starts at the capacity, and GDI+ overwrites it with how many rectangles it wrote.
  INT written = static_cast<INT>(count);
  Record(scans(region, reinterpret_cast<NativeRect*>(rects.empty() ? nullptr : rects.data()), &written,
               MatrixOf(matrix)));
  // GDI+ may report fewer rectangles than it counted first.
  if (written >= 0 && static_cast<UINT>(written) < count) rects.resize(static_cast<std::size_t>(written));
  // With 5 counted and 3 written, 3 rectangles are left and 3 is returned; the fill's status is
  // recorded, but written is returned either way.
  return written;
}

}  // namespace

int Region::GetRegionScans(const MatrixHandle& matrix, std::vector<RectF>& rects) const {
  // The float and integer forms differ only in their rectangle types and the scan function passed
  // in.
  return RegionScans<RectF, Gdiplus::RectF>(As<Gdiplus::GpRegion>(), matrix, rects, flat::GdipGetRegionScans);
}

int Region::GetRegionScansI(const MatrixHandle& matrix, std::vector<RectI>& rects) const {
  return RegionScans<RectI, Gdiplus::Rect>(As<Gdiplus::GpRegion>(), matrix, rects, flat::GdipGetRegionScansI);
}

}  // namespace graphics
