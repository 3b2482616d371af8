#pragma once
// Inside graphics/ only: the caller's records handed to GDI+ as one native block. Our records
// have GDI+'s own layout, so the caller's array is the block: what GDI+ writes into it is
// what the caller reads afterwards. An empty array goes as a null block.
#include <span>
#include <type_traits>

#include "graphics/flat_api.h"
#include "graphics/foreign_handle.h"

namespace graphics {

template <class Native, class T>
Native* Block(std::span<T> items) {
  return items.empty() ? nullptr : reinterpret_cast<Native*>(const_cast<std::remove_const_t<T>*>(items.data()));
}

inline Gdiplus::GpPointF* Points(std::span<const PointF> points) { return Block<Gdiplus::GpPointF>(points); }
inline Gdiplus::GpPoint* Points(std::span<const PointI> points) { return Block<Gdiplus::GpPoint>(points); }
inline Gdiplus::GpRectF* Rects(std::span<const RectF> rects) { return Block<Gdiplus::GpRectF>(rects); }
inline Gdiplus::GpRect* Rects(std::span<const RectI> rects) { return Block<Gdiplus::GpRect>(rects); }
template <class T>
INT Count(std::span<T> items) {
  return static_cast<INT>(items.size());
}

// The array getters: ask GDI+ for the count (0 when it cannot be had), replace each of the
// caller's arrays by that many zeroed elements, let GDI+ fill them and return the count,
// whatever the status of the filling call (which is recorded).
template <class CountOf, class Fill, class... Arrays>
int FillArrays(CountOf countOf, Fill fill, Arrays&... arrays) {
  INT count = 0;
  if (!Record(countOf(&count))) return 0;
  (arrays.assign(static_cast<std::size_t>(count > 0 ? count : 0), {}), ...);
  Record(fill(count, (arrays.empty() ? nullptr : arrays.data())...));
  return count;
}

inline Gdiplus::GpMatrix* MatrixOf(const MatrixHandle& matrix) {
  return static_cast<Gdiplus::GpMatrix*>(matrix.GetNativeHandle());
}
inline Gdiplus::GpMatrixOrder OrderOf(int order) { return static_cast<Gdiplus::GpMatrixOrder>(order); }

}  // namespace graphics
