#pragma once
// The base of every GDI+ wrapper object, the records handed to GDI+ and the process-wide
// last status. Nothing here needs <gdiplus.h>: only graphics/ itself talks to the flat API.
#include <cstddef>
#include <cstdint>
#include <utility>

namespace graphics {

// 0xAARRGGBB, the only form a colour takes at the wrapper's interface.
using Argb = std::uint32_t;

// Records in GDI+'s own layout; the wrapper hands GDI+ a pointer to their fields.
struct RectF {
  float X = 0, Y = 0, Width = 0, Height = 0;
};
struct PointF {
  float X = 0, Y = 0;
};
struct RectI {
  std::int32_t X = 0, Y = 0, Width = 0, Height = 0;
};
struct PointI {
  std::int32_t X = 0, Y = 0;
};

// Status of the most recent GDI+ call made by a wrapper method (0 = Ok, 2 = InvalidParameter, ...).
// UI thread only; meaningful until the next wrapper call.
extern int GdiplusLastStatus;

// Native objects (and image streams) currently held by wrapper objects. Tests read it before
// and after a piece of work to catch leaks; nothing else needs it.
int LiveObjectCount();

// One owned native GDI+ object, or none ("empty"). Wrapper objects are not copyable; moving
// one hands its native object over and leaves the source empty. Every class's destructor
// frees what the object holds.
class GdiplusBase {
 public:
  GdiplusBase(const GdiplusBase&) = delete;
  GdiplusBase& operator=(const GdiplusBase&) = delete;
  virtual ~GdiplusBase() = default;

  // The GDI+ object pointer, null when empty; what other wrapper methods pass for this object.
  void* GetNativeHandle() const { return handle_; }
  bool Empty() const { return handle_ == nullptr; }

  // GdipAlloc / GdipFree; their status is not recorded.
  static void* Alloc(std::size_t size);
  static void Free(void* block);

 protected:
  GdiplusBase() = default;
  GdiplusBase(GdiplusBase&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
  // Move assignment of the derived classes: what this object held goes first.
  void TakeFrom(GdiplusBase& other) noexcept;

  // Records the status of a creating call and keeps what it made. The old native object is
  // released only now that the call is over, so the receiver may have been one of its
  // arguments; a failed call leaves the object empty. True when the status is 0.
  bool Store(int status, void* made);
  // The same for an operation that yields an object into a caller's `target` (a font's
  // family, a clone).
  static bool StoreInto(GdiplusBase& target, int status, void* made) { return target.Store(status, made); }
  // Delete rule: false at once when empty (the last status stays); otherwise the class's
  // delete routine, its status recorded, the object empty. True when the status is 0.
  bool DeleteHeld();
  // Frees the held native object without touching the last status.
  void ReleaseHeld() noexcept;

  // The class's GDI+ delete routine.
  virtual int DeleteNative(void* handle) noexcept = 0;
  // What a class frees after its native object (an image's stream).
  virtual void AfterRelease() noexcept {}

  template <class T>
  T* As() const {
    return static_cast<T*>(handle_);
  }

 private:
  void* handle_ = nullptr;
};

// Defines the move operations of a wrapper class whose only state is the base's handle.
#define QM_GRAPHICS_MOVABLE(Class)                 \
  Class(Class&&) noexcept = default;               \
  Class& operator=(Class&& other) noexcept {       \
    TakeFrom(other);                               \
    return *this;                                  \
  }

}  // namespace graphics
