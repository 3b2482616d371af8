#pragma once
// The memory DCs of paints in progress, each with the bitmap selected into it and the object
// that bitmap displaced. A painter releases each one before its paint ends.
#include <windows.h>

#include "common/array.h"

namespace skin {

struct MemoryDcEntry {
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  HGDIOBJ OldObject = nullptr;
};

extern qm::Array<MemoryDcEntry> MemoryDcRegistry;

// Lists the DC (a DC listed already has its entry updated).
void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ oldObject);
// Selects the displaced object back, deletes the bitmap and the DC and drops the entry; false
// for 0 or a DC that is not listed.
bool ReleaseMemoryDc(HDC dc);

// Owns one registered memory DC and releases it when it goes out of scope.
class ScopedMemoryDc {
 public:
  ScopedMemoryDc() = default;
  explicit ScopedMemoryDc(HDC dc) : dc_(dc) {}
  ~ScopedMemoryDc() { ReleaseMemoryDc(dc_); }
  ScopedMemoryDc(const ScopedMemoryDc&) = delete;
  ScopedMemoryDc& operator=(const ScopedMemoryDc&) = delete;
  ScopedMemoryDc(ScopedMemoryDc&& o) noexcept : dc_(o.dc_) { o.dc_ = nullptr; }
  ScopedMemoryDc& operator=(ScopedMemoryDc&& o) noexcept {
    if (this != &o) {
      ReleaseMemoryDc(dc_);
      dc_ = o.dc_;
      o.dc_ = nullptr;
    }
    return *this;
  }
  HDC Get() const { return dc_; }
  explicit operator bool() const { return dc_ != nullptr; }
  // Hands the DC over; the caller releases it.
  HDC Release() {
    HDC dc = dc_;
    dc_ = nullptr;
    return dc;
  }

 private:
  HDC dc_ = nullptr;
};

}  // namespace skin
