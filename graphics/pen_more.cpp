/*
 * Forwards the rest of the pen's settings to GDI+, one call each: ints are cast to GDI+'s enums,
 * getters start from a default that is returned when GDI+ leaves the value unwritten, and Record
 * turns each status into the boolean result. Clone and GetBrush hand a new native object to
 * another wrapper. The custom-cap getters put a new native cap into the caller's handle. The dash
 * and compound arrays go through the shared block and FillArrays helpers.
 */
#include "graphics/brush.h"
#include "graphics/flat_api.h"
#include "graphics/native_arrays.h"
#include "graphics/pen.h"

namespace graphics {

namespace {

Gdiplus::GpLineCap CapOf(int cap) { return static_cast<Gdiplus::GpLineCap>(cap); }
Gdiplus::GpDashCap DashCapOf(int cap) { return static_cast<Gdiplus::GpDashCap>(cap); }

}  // namespace

bool Pen::Clone(Pen& copy) const {
  Gdiplus::GpPen* made = nullptr;
  auto status = flat::GdipClonePen(As<Gdiplus::GpPen>(), &made);
  // The result goes to `copy` through StoreInto; this pen is unchanged.
  return StoreInto(copy, status, made);
}

float Pen::GetWidth() const {
  // Returns 0 if GDI+ does not write the width.
  Gdiplus::REAL width = 0;
  Record(flat::GdipGetPenWidth(As<Gdiplus::GpPen>(), &width));
  return width;
}

int Pen::GetUnit() const {
  Gdiplus::GpUnit unit = Gdiplus::UnitWorld;
  Record(flat::GdipGetPenUnit(As<Gdiplus::GpPen>(), &unit));
  return unit;
}

bool Pen::SetUnit(float unit) {
  // Truncation toward zero comes from the int cast: 2.9 sets 2 and -0.7 sets 0.
  return Record(flat::GdipSetPenUnit(As<Gdiplus::GpPen>(), static_cast<Gdiplus::GpUnit>(static_cast<int>(unit))));
}

bool Pen::SetLineCap(int startCap, int endCap, int dashCap) {
  // The dash cap has its own enum, so it goes through DashCapOf rather than CapOf.
  return Record(
      flat::GdipSetPenLineCap197819(As<Gdiplus::GpPen>(), CapOf(startCap), CapOf(endCap), DashCapOf(dashCap)));
}

// This only forwards, so both names behave alike.
bool Pen::SetLineCap2(int startCap, int endCap, int dashCap) { return SetLineCap(startCap, endCap, dashCap); }

bool Pen::SetStartCap(int cap) { return Record(flat::GdipSetPenStartCap(As<Gdiplus::GpPen>(), CapOf(cap))); }
bool Pen::SetEndCap(int cap) { return Record(flat::GdipSetPenEndCap(As<Gdiplus::GpPen>(), CapOf(cap))); }
bool Pen::SetDashCap(int cap) { return Record(flat::GdipSetPenDashCap197819(As<Gdiplus::GpPen>(), DashCapOf(cap))); }

int Pen::GetStartCap() const {
  Gdiplus::GpLineCap cap = Gdiplus::LineCapFlat;
  Record(flat::GdipGetPenStartCap(As<Gdiplus::GpPen>(), &cap));
  return cap;
}

int Pen::GetEndCap() const {
  Gdiplus::GpLineCap cap = Gdiplus::LineCapFlat;
  Record(flat::GdipGetPenEndCap(As<Gdiplus::GpPen>(), &cap));
  return cap;
}

int Pen::GetDashCap() const {
  Gdiplus::GpDashCap cap = Gdiplus::DashCapFlat;
  Record(flat::GdipGetPenDashCap197819(As<Gdiplus::GpPen>(), &cap));
  return cap;
}

// Reads the same dash cap as GetDashCap.
int Pen::GetDashCap2() const { return GetDashCap(); }

bool Pen::SetLineJoin(int join) {
  return Record(flat::GdipSetPenLineJoin(As<Gdiplus::GpPen>(), static_cast<Gdiplus::GpLineJoin>(join)));
}

int Pen::GetLineJoin() const {
  // Miter is returned when GDI+ leaves the join unwritten.
  Gdiplus::GpLineJoin join = Gdiplus::LineJoinMiter;
  Record(flat::GdipGetPenLineJoin(As<Gdiplus::GpPen>(), &join));
  return join;
}

bool Pen::SetCustomStartCap(const CustomLineCapHandle& cap) {
  return Record(flat::GdipSetPenCustomStartCap(As<Gdiplus::GpPen>(),
                                               static_cast<Gdiplus::GpCustomLineCap*>(cap.GetNativeHandle())));
}

bool Pen::GetCustomStartCap(CustomLineCapHandle& cap) const {
  Gdiplus::GpCustomLineCap* made = nullptr;
  // On failure the caller's handle is left as it was; on success it receives a new native cap,
  // which the caller then deletes with GdipDeleteCustomLineCap.
  if (!Record(flat::GdipGetPenCustomStartCap(As<Gdiplus::GpPen>(), &made))) return false;
  cap.SetNativeHandle(made);
  return true;
}

bool Pen::SetCustomEndCap(const CustomLineCapHandle& cap) {
  return Record(flat::GdipSetPenCustomEndCap(As<Gdiplus::GpPen>(),
                                             static_cast<Gdiplus::GpCustomLineCap*>(cap.GetNativeHandle())));
}

bool Pen::GetCustomEndCap(CustomLineCapHandle& cap) const {
  Gdiplus::GpCustomLineCap* made = nullptr;
  if (!Record(flat::GdipGetPenCustomEndCap(As<Gdiplus::GpPen>(), &made))) return false;
  cap.SetNativeHandle(made);
  return true;
}

bool Pen::SetMiterLimit(float limit) { return Record(flat::GdipSetPenMiterLimit(As<Gdiplus::GpPen>(), limit)); }

float Pen::GetMiterLimit() const {
  Gdiplus::REAL limit = 0;
  Record(flat::GdipGetPenMiterLimit(As<Gdiplus::GpPen>(), &limit));
  return limit;
}

bool Pen::SetAlignment(int alignment) {
  // Alignment is GDI+'s pen mode.
  return Record(flat::GdipSetPenMode(As<Gdiplus::GpPen>(), static_cast<Gdiplus::GpPenAlignment>(alignment)));
}

int Pen::GetAlignment() const {
  Gdiplus::GpPenAlignment alignment = Gdiplus::PenAlignmentCenter;
  Record(flat::GdipGetPenMode(As<Gdiplus::GpPen>(), &alignment));
  return alignment;
}

Argb Pen::GetColor() const {
  Gdiplus::ARGB colour = 0;
  Record(flat::GdipGetPenColor(As<Gdiplus::GpPen>(), &colour));
  return colour;
}

bool Pen::SetColor(Argb colour) { return Record(flat::GdipSetPenColor(As<Gdiplus::GpPen>(), colour)); }

bool Pen::SetBrush(const Brush& brush) {
  return Record(flat::GdipSetPenBrushFill(As<Gdiplus::GpPen>(), Native<Gdiplus::GpBrush>(brush)));
}

bool Pen::GetBrush(Brush& brush) const {
  Gdiplus::GpBrush* made = nullptr;
  auto status = flat::GdipGetPenBrushFill(As<Gdiplus::GpPen>(), &made);
  // StoreOfOwnType decides whether `brush` takes the fill; per the header, a fill of another type
  // is refused and `brush` is left untouched.
  return Brush::StoreOfOwnType(brush, status, made);
}

int Pen::GetPenType() const {
  // Defaults to solid colour when GDI+ leaves the type unwritten.
  Gdiplus::GpPenType type = Gdiplus::PenTypeSolidColor;
  Record(flat::GdipGetPenFillType(As<Gdiplus::GpPen>(), &type));
  return type;
}

bool Pen::SetDashStyle(int style) {
  return Record(flat::GdipSetPenDashStyle(As<Gdiplus::GpPen>(), static_cast<Gdiplus::GpDashStyle>(style)));
}

int Pen::GetDashStyle() const {
  Gdiplus::GpDashStyle style = Gdiplus::DashStyleSolid;
  Record(flat::GdipGetPenDashStyle(As<Gdiplus::GpPen>(), &style));
  return style;
}

float Pen::GetDashOffset() const {
  Gdiplus::REAL offset = 0;
  Record(flat::GdipGetPenDashOffset(As<Gdiplus::GpPen>(), &offset));
  return offset;
}

bool Pen::SetDashOffset(float offset) { return Record(flat::GdipSetPenDashOffset(As<Gdiplus::GpPen>(), offset)); }

int Pen::GetDashPattern(std::vector<float>& dashes) const {
  auto pen = As<Gdiplus::GpPen>();
  // Replaces `dashes` by as many zeros as the dash count and lets GDI+ fill them. A dash count of
  // 4 yields 4 lengths and returns 4; a failed count call returns 0 and leaves `dashes` as it was.
  return FillArrays([pen](INT* count) { return flat::GdipGetPenDashCount(pen, count); },
                    [pen](INT count, float* block) { return flat::GdipGetPenDashArray(pen, block, count); }, dashes);
}

bool Pen::SetDashPattern(std::span<const float> dashes) {
  // An empty span sends a null block and 0.
  return Record(flat::GdipSetPenDashArray(As<Gdiplus::GpPen>(), Block<const float>(dashes), Count(dashes)));
}

bool Pen::SetCompoundArray(std::span<const float> stripes) {
  return Record(flat::GdipSetPenCompoundArray(As<Gdiplus::GpPen>(), Block<const float>(stripes), Count(stripes)));
}

int Pen::GetCompoundArray(std::vector<float>& stripes) const {
  auto pen = As<Gdiplus::GpPen>();
  // Same pattern as GetDashPattern, with the compound count and array.
  return FillArrays([pen](INT* count) { return flat::GdipGetPenCompoundCount(pen, count); },
                    [pen](INT count, float* block) { return flat::GdipGetPenCompoundArray(pen, block, count); },
                    stripes);
}

}  // namespace graphics
