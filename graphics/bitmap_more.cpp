/*
 * Builds GDI+ bitmaps from a file, raw pixel memory, a graphics context, a DIB or a resource, and
 * clones areas into another Bitmap. Each creator hands the call's status and new handle to Store
 * (this object) or StoreInto (the target). Pixel locking passes the caller's BitmapData straight
 * to GDI+ through a cast that the static_asserts keep sound. ApplyEffect finds its GDI+ routine at
 * run time and leaves any auxiliary output in the EffectHandle, which frees it with GdipFree
 * before the next call or when replaced.
 */
#include "graphics/bitmap.h"
#include "graphics/flat_api.h"
#include "graphics/graphics.h"
#include "graphics/image_records.h"

namespace graphics {

// Equal size and an equal Scan0 offset let NativeData reinterpret the wrapper struct, so GDI+
// writes its lock results directly into the caller's object.
static_assert(sizeof(BitmapData) == sizeof(Gdiplus::BitmapData));
static_assert(offsetof(BitmapData, Scan0) == offsetof(Gdiplus::BitmapData, Scan0));

namespace {
Gdiplus::BitmapData* NativeData(BitmapData& data) { return reinterpret_cast<Gdiplus::BitmapData*>(&data); }
}  // namespace

bool Bitmap::FromFileW(const std::wstring& fileName, bool useIcm) {
  Gdiplus::GpBitmap* made = nullptr;
  // The ICM variant applies the colour management data embedded in the file; otherwise the plain
  // loader is used.
  auto status = useIcm ? flat::GdipCreateBitmapFromFileICM(fileName.c_str(), &made)
                       : flat::GdipCreateBitmapFromFile(fileName.c_str(), &made);
  return Store(status, made);
}

bool Bitmap::FromScan0(int width, int height, int stride, int pixelFormat, void* scan0) {
  Gdiplus::GpBitmap* made = nullptr;
  // Width, height, stride and format go to GDI+ unchanged; a null scan0 lets GDI+ allocate the
  // pixels itself, as RotateByAngle does with stride 0.
  auto status = flat::GdipCreateBitmapFromScan0(width, height, stride, pixelFormat, static_cast<BYTE*>(scan0), &made);
  return Store(status, made);
}

bool Bitmap::FromGraphics(int width, int height, const Graphics& graphics) {
  Gdiplus::GpBitmap* made = nullptr;
  auto status = flat::GdipCreateBitmapFromGraphics(width, height, Native<Gdiplus::GpGraphics>(graphics), &made);
  return Store(status, made);
}

bool Bitmap::FromGdiDib(const BITMAPINFO* info, void* bits) {
  Gdiplus::GpBitmap* made = nullptr;
  auto status = flat::GdipCreateBitmapFromGdiDib(info, bits, &made);
  return Store(status, made);
}

bool Bitmap::FromResource(HINSTANCE module, const wchar_t* name) {
  Gdiplus::GpBitmap* made = nullptr;
  auto status = flat::GdipCreateBitmapFromResource(module, name, &made);
  return Store(status, made);
}

// The source bitmap is left unchanged; the area is copied into a new native bitmap in the
// requested pixel format, and that bitmap goes to target only through StoreInto.
bool Bitmap::CloneArea(const RectF& area, int pixelFormat, Bitmap& target) const {
  Gdiplus::GpBitmap* made = nullptr;
  auto status = flat::GdipCloneBitmapArea(area.X, area.Y, area.Width, area.Height, pixelFormat,
                                          As<Gdiplus::GpBitmap>(), &made);
  return StoreInto(target, status, made);
}

bool Bitmap::CloneAreaI(const RectI& area, int pixelFormat, Bitmap& target) const {
  Gdiplus::GpBitmap* made = nullptr;
  auto status = flat::GdipCloneBitmapAreaI(area.X, area.Y, area.Width, area.Height, pixelFormat,
                                           As<Gdiplus::GpBitmap>(), &made);
  return StoreInto(target, status, made);
}

// GDI+ fills data, including Scan0 and Stride; the same data must reach UnlockBits afterwards, and
// Scan0 is usable only until then.
bool Bitmap::LockBits(const RectI& area, int lockFlags, int pixelFormat, BitmapData& data) {
  Gdiplus::GpRect rect(area.X, area.Y, area.Width, area.Height);
  return Record(flat::GdipBitmapLockBits(As<Gdiplus::GpBitmap>(), &rect, static_cast<UINT>(lockFlags), pixelFormat,
                                         NativeData(data)));
}

bool Bitmap::UnlockBits(BitmapData& data) {
  return Record(flat::GdipBitmapUnlockBits(As<Gdiplus::GpBitmap>(), NativeData(data)));
}

bool Bitmap::SetPixel(int x, int y, Argb colour) {
  return Record(flat::GdipBitmapSetPixel(As<Gdiplus::GpBitmap>(), x, y, colour));
}

bool Bitmap::SetResolution(float dpiX, float dpiY) {
  return Record(flat::GdipBitmapSetResolution(As<Gdiplus::GpBitmap>(), dpiX, dpiY));
}

bool Bitmap::ApplyEffect(EffectHandle& effect, const RectI* area) {
  // Missing from mingw's import library for i686 (and from GDI+ before version 1.1).
  using ApplyEffectRoutine = Gdiplus::GpStatus(WINGDIPAPI*)(Gdiplus::GpBitmap*, void*, RECT*, BOOL, void**, INT*);
  // Being static, the lookup runs on the first call only; a GDI+ without the export leaves the
  // pointer null for good.
  static auto routine = reinterpret_cast<ApplyEffectRoutine>(
      reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("gdiplus.dll"), "GdipBitmapApplyEffect")));
  // Without the routine, NotImplemented is recorded and the effect's auxiliary data stays as it
  // was.
  if (!routine) return Record(Gdiplus::NotImplemented);
  // Frees earlier auxiliary data before the call, so a failed call cannot leave stale data paired
  // with the new size.
  effect.FreeAuxData();
  RECT rect{};
  // RECT takes right and bottom edges, not extents: X 10, Width 20 gives left 10, right 30. With
  // no area, no rectangle is passed.
  if (area) rect = {area->X, area->Y, area->X + area->Width, area->Y + area->Height};
  void* auxData = nullptr;
  INT auxSize = 0;
  bool ok = Record(routine(As<Gdiplus::GpBitmap>(), effect.GetNativeHandle(), area ? &rect : nullptr,
                           effect.UseAuxData() ? TRUE : FALSE, &auxData, &auxSize));
  // Stored even when the call failed, so whatever GDI+ returned is still freed later.
  effect.SetAuxData(auxData, auxSize);
  return ok;
}

// Takes ownership of data; a null pointer keeps size 0 whatever size says.
void EffectHandle::SetAuxData(void* data, int size) {
  FreeAuxData();
  auxData_ = data;
  auxDataSize_ = data ? size : 0;
}

// GDI+ allocated the data, so GdipFree releases it; resetting both fields makes a second call do
// nothing.
void EffectHandle::FreeAuxData() {
  if (auxData_) flat::GdipFree(auxData_);
  auxData_ = nullptr;
  auxDataSize_ = 0;
}

}  // namespace graphics
