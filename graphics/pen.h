#pragma once
// A GDI+ pen (GpPen).
#include <span>
#include <vector>

#include "graphics/foreign_handle.h"
#include "graphics/gdiplus_base.h"
#include "graphics/transform_operations.h"

namespace graphics {

class Brush;

class Pen : public GdiplusBase, public TransformOperations<Pen> {
 public:
  Pen() = default;
  ~Pen() override { ReleaseHeld(); }
  QM_GRAPHICS_MOVABLE(Pen)

  bool Delete() { return DeleteHeld(); }
  // Unit 0 is world units (pixels on a graphics over a device context); an alpha-0 colour is
  // an invisible pen, not a failure.
  bool Create(Argb colour, float width, int unit = 0);
  // A pen filled by any brush.
  bool CreateFromBrush(const Brush& brush, float width, int unit = 0);
  bool SetWidth(float width);

  // ---- The rest of the pen's operations (pen_more.cpp) ----
  // Gives `copy` a new native copy of this pen (what it held before goes).
  bool Clone(Pen& copy) const;
  float GetWidth() const;
  int GetUnit() const;
  // The unit truncated toward zero (2.9 sets 2).
  bool SetUnit(float unit);
  // LineCap values for the start, the end and the dashes; SetLineCap2 is the same call.
  bool SetLineCap(int startCap, int endCap, int dashCap);
  bool SetLineCap2(int startCap, int endCap, int dashCap);
  bool SetStartCap(int cap);
  bool SetEndCap(int cap);
  bool SetDashCap(int cap);
  int GetStartCap() const;
  int GetEndCap() const;
  int GetDashCap() const;
  int GetDashCap2() const;
  bool SetLineJoin(int join);
  int GetLineJoin() const;
  // Custom caps are the caller's (see foreign_handle.h); a getter writes a new native cap,
  // which the caller deletes with GdipDeleteCustomLineCap.
  bool SetCustomStartCap(const CustomLineCapHandle& cap);
  bool GetCustomStartCap(CustomLineCapHandle& cap) const;
  bool SetCustomEndCap(const CustomLineCapHandle& cap);
  bool GetCustomEndCap(CustomLineCapHandle& cap) const;
  bool SetMiterLimit(float limit);
  float GetMiterLimit() const;
  // PenAlignment: 0 centre, 1 inset.
  bool SetAlignment(int alignment);
  int GetAlignment() const;
  Argb GetColor() const;
  bool SetColor(Argb colour);
  bool SetBrush(const Brush& brush);
  // Gives `brush` a new native brush of the pen's fill (what it held before goes); a fill of
  // another type than `brush`'s class is refused with status 2, `brush` untouched.
  bool GetBrush(Brush& brush) const;
  // PenType: 0 solid colour, 1 hatch, 2 texture, 3 path gradient, 4 linear gradient.
  int GetPenType() const;
  bool SetDashStyle(int style);
  int GetDashStyle() const;
  float GetDashOffset() const;
  bool SetDashOffset(float offset);
  // Replaces the array by the pen's dash lengths; returns their number (0 when it cannot be had).
  int GetDashPattern(std::vector<float>& dashes) const;
  bool SetDashPattern(std::span<const float> dashes);
  bool SetCompoundArray(std::span<const float> stripes);
  int GetCompoundArray(std::vector<float>& stripes) const;

 protected:
  int DeleteNative(void* handle) noexcept override;
};

}  // namespace graphics
