#pragma once
// The base of the three brush classes: what every GDI+ brush (GpBrush) answers.
#include "graphics/gdiplus_base.h"

namespace graphics {

class Brush : public GdiplusBase {
 public:
  ~Brush() override { ReleaseHeld(); }

  bool Delete() { return DeleteHeld(); }

  // ---- The rest of the brush operations (brush_more.cpp) ----
  // Gives `copy` a new native copy of this brush (what it held before goes). A brush of another
  // type than `copy`'s class is refused with status 2 and `copy` keeps what it held.
  bool Clone(Brush& copy) const;
  // BrushType: 0 solid, 1 hatch, 2 texture, 3 path gradient, 4 linear gradient.
  int GetType() const;

 protected:
  Brush() = default;
  Brush(Brush&&) noexcept = default;
  Brush& operator=(Brush&& other) noexcept {
    TakeFrom(other);
    return *this;
  }
  int DeleteNative(void* handle) noexcept override;
  // The BrushType this class's own operations work on.
  virtual int OwnType() const noexcept = 0;

 private:
  friend class Pen;
  // Gives `target` a brush another call made, when it is of the target's type; otherwise
  // deletes it and refuses with status 2, the target untouched.
  static bool StoreOfOwnType(Brush& target, int status, void* made);
};

}  // namespace graphics
