/*
 * Store adopts what a creating call made; DeleteHeld and ReleaseHeld free it through DeleteNative,
 * and each adoption and release moves the process-wide live count that LiveObjectCount reads.
 */
#include "graphics/gdiplus_base.h"

#include "graphics/flat_api.h"

namespace graphics {

int GdiplusLastStatus = 0;

namespace {
int liveObjects = 0;
}

namespace live {
void Made() { ++liveObjects; }
void Released() { --liveObjects; }
}  // namespace live

int LiveObjectCount() { return liveObjects; }

// The records are handed to GDI+ by reinterpreting their pointers, so their sizes must match
// GDI+'s own types.
static_assert(sizeof(RectF) == sizeof(Gdiplus::RectF) && sizeof(PointF) == sizeof(Gdiplus::PointF));
static_assert(sizeof(RectI) == sizeof(Gdiplus::Rect) && sizeof(PointI) == sizeof(Gdiplus::Point));

void* GdiplusBase::Alloc(std::size_t size) { return flat::GdipAlloc(size); }
void GdiplusBase::Free(void* block) { flat::GdipFree(block); }

void GdiplusBase::TakeFrom(GdiplusBase& other) noexcept {
  if (this == &other) return;
  ReleaseHeld();
  handle_ = std::exchange(other.handle_, nullptr);
}

bool GdiplusBase::Store(int status, void* made) {
  GdiplusLastStatus = status;
  // A status of Ok with a null result still counts as failure: the last status then reads 0 while
  // the object stays empty.
  bool ok = status == Gdiplus::Ok && made != nullptr;
  ReleaseHeld();
  if (ok) {
    handle_ = made;
    live::Made();
  }
  return ok;
}

bool GdiplusBase::DeleteHeld() {
  if (!handle_) return false;
  int status = DeleteNative(std::exchange(handle_, nullptr));
  live::Released();
  GdiplusLastStatus = status;
  AfterRelease();
  return status == Gdiplus::Ok;
}

void GdiplusBase::ReleaseHeld() noexcept {
  if (!handle_) return;
  DeleteNative(std::exchange(handle_, nullptr));
  live::Released();
  AfterRelease();
}

}  // namespace graphics
