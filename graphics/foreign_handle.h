#pragma once
// GDI+ objects of kinds that no wrapper class creates: matrices, image attributes, cached
// bitmaps, metafiles and custom line caps. The caller makes and deletes them with the flat API
// (GdipCreateMatrix, GdipDeleteMatrix, ...); a ForeignHandle only carries the pointer to the
// wrapper methods that take such an object and never frees it. An empty handle passes null.
// A getter that yields a new native object of such a kind (Pen::GetCustomStartCap) writes it
// into the handle; that object then belongs to the caller like any other it made.

namespace graphics {

template <class Kind>
class ForeignHandle {
 public:
  ForeignHandle() = default;
  explicit ForeignHandle(void* native) : native_(native) {}

  void* GetNativeHandle() const { return native_; }
  void SetNativeHandle(void* native) { native_ = native; }
  bool Empty() const { return native_ == nullptr; }

 private:
  void* native_ = nullptr;
};

using MatrixHandle = ForeignHandle<struct MatrixKind>;
using ImageAttributesHandle = ForeignHandle<struct ImageAttributesKind>;
using CachedBitmapHandle = ForeignHandle<struct CachedBitmapKind>;
using MetafileHandle = ForeignHandle<struct MetafileKind>;
using CustomLineCapHandle = ForeignHandle<struct CustomLineCapKind>;

// The record callback of the metafile enumerations, in GDI+'s calling convention:
// (record type, flags, data size, data, callback data) -> continue (non-zero) or stop.
using EnumerateMetafileCallback = int(__stdcall*)(int recordType, unsigned flags, unsigned dataSize,
                                                  const unsigned char* data, void* callbackData);

}  // namespace graphics
