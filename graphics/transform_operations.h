#pragma once
// The transform operations that a drawing surface, a pen and the two gradient brushes share.
// Each of those classes names its own GDI+ routines (transform_operations.cpp); what the
// operations do is the same for all four.
#include "graphics/foreign_handle.h"
#include "graphics/gdiplus_base.h"

namespace graphics {

template <class Owner>
class TransformOperations {
 public:
  bool SetTransform(const MatrixHandle& matrix);
  // Writes the transform into the caller's existing matrix.
  bool GetTransform(MatrixHandle& matrix) const;
  bool ResetTransform();
  // Order 0 prepends, 1 appends.
  bool MultiplyTransform(const MatrixHandle& matrix, int order = 0);
  bool TranslateTransform(float dx, float dy, int order = 0);
  bool ScaleTransform(float sx, float sy, int order = 0);
  bool RotateTransform(float angle, int order = 0);
  // About `centre`: translate, scale or rotate, translate back, each with the same order.
  // False when any of the three steps fails.
  bool ScaleTransformAt(float sx, float sy, const PointF& centre, int order = 0);
  bool RotateTransformAt(float angle, const PointF& centre, int order = 0);

 protected:
  TransformOperations() = default;

 private:
  void* Handle() const;
};

}  // namespace graphics
