#pragma once
// Inside graphics/ only: the GDI+ flat API and the bookkeeping every wrapper call shares.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

#include <span>

#include "graphics/gdiplus_base.h"

namespace graphics {

namespace flat = Gdiplus::DllExports;

// Records a GDI+ status as the last status; true when it is Ok.
inline bool Record(Gdiplus::GpStatus status) {
  GdiplusLastStatus = static_cast<int>(status);
  return status == Gdiplus::Ok;
}

// Refuses a call GDI+ would trust blindly: InvalidParameter without calling.
inline bool RefuseInvalid() {
  GdiplusLastStatus = static_cast<int>(Gdiplus::InvalidParameter);
  return false;
}

// The native handle of a wrapper object given as an argument: null for an empty object and
// for an optional one left out.
template <class T>
T* Native(const GdiplusBase& object) {
  return static_cast<T*>(object.GetNativeHandle());
}
template <class T>
T* Native(const GdiplusBase* object) {
  return object ? Native<T>(*object) : nullptr;
}

// A colour array as GDI+ declares it (ARGB is a 32-bit DWORD there); null when empty.
inline const Gdiplus::ARGB* Colours(std::span<const Argb> colours) {
  static_assert(sizeof(Gdiplus::ARGB) == sizeof(Argb));
  return colours.empty() ? nullptr : reinterpret_cast<const Gdiplus::ARGB*>(colours.data());
}

namespace live {
void Made();
void Released();
}  // namespace live

}  // namespace graphics
