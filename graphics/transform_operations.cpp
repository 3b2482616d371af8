/*
 * Implements the shared transform operations once for four owner classes. Each operation gets the
 * owner's untyped native handle through Handle, casts it to the owner's GDI+ type and calls the
 * routine its Routines specialization names, passing the status to Record. The centre-based scale
 * and rotate make three calls through AboutCentre. The template is defined here and instantiated
 * for the four owners at the end, so no other owner has definitions to link.
 */
#include "graphics/transform_operations.h"

#include "graphics/flat_api.h"
#include "graphics/graphics.h"
#include "graphics/linear_gradient_brush.h"
#include "graphics/native_arrays.h"
#include "graphics/path_gradient_brush.h"
#include "graphics/pen.h"

namespace graphics {

namespace {

// Each owner's GDI+ routines, in the order of the operations.
template <class Owner>
struct Routines;

// The template calls every owner's routines with one shape of arguments, so each specialization's
// routine must accept that shape.
template <>
struct Routines<Graphics> {
  using Native = Gdiplus::GpGraphics;
  static constexpr auto set = flat::GdipSetWorldTransform;
  static constexpr auto get = flat::GdipGetWorldTransform;
  static constexpr auto reset = flat::GdipResetWorldTransform;
  static constexpr auto multiply = flat::GdipMultiplyWorldTransform;
  static constexpr auto translate = flat::GdipTranslateWorldTransform;
  static constexpr auto scale = flat::GdipScaleWorldTransform;
  static constexpr auto rotate = flat::GdipRotateWorldTransform;
};

template <>
struct Routines<Pen> {
  using Native = Gdiplus::GpPen;
  static constexpr auto set = flat::GdipSetPenTransform;
  static constexpr auto get = flat::GdipGetPenTransform;
  static constexpr auto reset = flat::GdipResetPenTransform;
  static constexpr auto multiply = flat::GdipMultiplyPenTransform;
  static constexpr auto translate = flat::GdipTranslatePenTransform;
  static constexpr auto scale = flat::GdipScalePenTransform;
  static constexpr auto rotate = flat::GdipRotatePenTransform;
};

template <>
struct Routines<LinearGradientBrush> {
  using Native = Gdiplus::GpLineGradient;
  static constexpr auto set = flat::GdipSetLineTransform;
  static constexpr auto get = flat::GdipGetLineTransform;
  static constexpr auto reset = flat::GdipResetLineTransform;
  static constexpr auto multiply = flat::GdipMultiplyLineTransform;
  static constexpr auto translate = flat::GdipTranslateLineTransform;
  static constexpr auto scale = flat::GdipScaleLineTransform;
  static constexpr auto rotate = flat::GdipRotateLineTransform;
};

template <>
struct Routines<PathGradientBrush> {
  using Native = Gdiplus::GpPathGradient;
  static constexpr auto set = flat::GdipSetPathGradientTransform;
  static constexpr auto get = flat::GdipGetPathGradientTransform;
  static constexpr auto reset = flat::GdipResetPathGradientTransform;
  static constexpr auto multiply = flat::GdipMultiplyPathGradientTransform;
  static constexpr auto translate = flat::GdipTranslatePathGradientTransform;
  static constexpr auto scale = flat::GdipScalePathGradientTransform;
  static constexpr auto rotate = flat::GdipRotatePathGradientTransform;
};

// The GDI+ type that an owner's untyped handle is cast to.
template <class Owner>
using NativeOf = typename Routines<Owner>::Native;

// Three steps about the centre, each with the same order. Appended (order not 0) the centre
// moves to the origin first; prepended the steps go in the reverse order so that the points
// still meet them in that sequence. Every step runs; the last status is that of the first
// failure.
template <class Owner, class Middle>
bool AboutCentre(NativeOf<Owner>* native, const PointF& centre, int order, Middle middle) {
  auto translate = [&](float dx, float dy) { return Routines<Owner>::translate(native, dx, dy, OrderOf(order)); };
  Gdiplus::GpStatus steps[3];
  // Prepending (0): sign +1, so translate(+c), scale, translate(-c) are each prepended and points
  // meet them in reverse; with centre (10,20) and scale 2 the point (15,20) goes to (5,0), then
  // (10,0), then back to (20,20). Appending, sign -1 puts the same three steps directly after the
  // existing transform.
  float sign = order != 0 ? -1.0f : 1.0f;
  steps[0] = translate(sign * centre.X, sign * centre.Y);
  steps[1] = middle();
  steps[2] = translate(-sign * centre.X, -sign * centre.Y);
  for (auto status : steps)
    if (status != Gdiplus::Ok) return Record(status);
  return Record(Gdiplus::Ok);
}

}  // namespace

// The cast relies on Owner deriving from TransformOperations<Owner>; the owner's GetNativeHandle
// supplies the handle.
template <class Owner>
void* TransformOperations<Owner>::Handle() const {
  return static_cast<const Owner*>(this)->GetNativeHandle();
}

template <class Owner>
bool TransformOperations<Owner>::SetTransform(const MatrixHandle& matrix) {
  return Record(Routines<Owner>::set(static_cast<NativeOf<Owner>*>(Handle()), MatrixOf(matrix)));
}

template <class Owner>
bool TransformOperations<Owner>::GetTransform(MatrixHandle& matrix) const {
  return Record(Routines<Owner>::get(static_cast<NativeOf<Owner>*>(Handle()), MatrixOf(matrix)));
}

template <class Owner>
bool TransformOperations<Owner>::ResetTransform() {
  // Reset returns the owner's transform to the identity.
  return Record(Routines<Owner>::reset(static_cast<NativeOf<Owner>*>(Handle())));
}

template <class Owner>
bool TransformOperations<Owner>::MultiplyTransform(const MatrixHandle& matrix, int order) {
  return Record(Routines<Owner>::multiply(static_cast<NativeOf<Owner>*>(Handle()), MatrixOf(matrix), OrderOf(order)));
}

template <class Owner>
bool TransformOperations<Owner>::TranslateTransform(float dx, float dy, int order) {
  return Record(Routines<Owner>::translate(static_cast<NativeOf<Owner>*>(Handle()), dx, dy, OrderOf(order)));
}

template <class Owner>
bool TransformOperations<Owner>::ScaleTransform(float sx, float sy, int order) {
  // sx and sy multiply x and y separately; 1 leaves an axis unchanged.
  return Record(Routines<Owner>::scale(static_cast<NativeOf<Owner>*>(Handle()), sx, sy, OrderOf(order)));
}

template <class Owner>
bool TransformOperations<Owner>::RotateTransform(float angle, int order) {
  // angle goes straight to GDI+, which reads it in degrees.
  return Record(Routines<Owner>::rotate(static_cast<NativeOf<Owner>*>(Handle()), angle, OrderOf(order)));
}

template <class Owner>
bool TransformOperations<Owner>::ScaleTransformAt(float sx, float sy, const PointF& centre, int order) {
  // The handle is fetched once and captured by reference, so all three steps act on the same
  // native object.
  auto native = static_cast<NativeOf<Owner>*>(Handle());
  return AboutCentre<Owner>(native, centre, order,
                            [&] { return Routines<Owner>::scale(native, sx, sy, OrderOf(order)); });
}

template <class Owner>
bool TransformOperations<Owner>::RotateTransformAt(float angle, const PointF& centre, int order) {
  auto native = static_cast<NativeOf<Owner>*>(Handle());
  return AboutCentre<Owner>(native, centre, order,
                            [&] { return Routines<Owner>::rotate(native, angle, OrderOf(order)); });
}

// Explicit instantiation emits every member for these four owners; the header has declarations
// only, so a fifth owner needs its own Routines specialization and a line here.
template class TransformOperations<Graphics>;
template class TransformOperations<Pen>;
template class TransformOperations<LinearGradientBrush>;
template class TransformOperations<PathGradientBrush>;

}  // namespace graphics
