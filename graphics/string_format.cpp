/*
 * Creates, deletes and sets layout options on the held GDI+ string format; each setter casts the
 * held handle to a GpStringFormat and passes the call's status to Record, whose bool it returns.
 */
#include "graphics/string_format.h"

#include "graphics/flat_api.h"

namespace graphics {

// The handle arrives untyped; the cast gives GDI+ the format type it deletes.
int StringFormat::DeleteNative(void* handle) noexcept {
  return flat::GdipDeleteStringFormat(static_cast<Gdiplus::GpStringFormat*>(handle));
}

bool StringFormat::Create(int flags, int language) {
  Gdiplus::GpStringFormat* made = nullptr;
  // LANGID is 16 bits, so a larger language int keeps only its low 16 bits.
  auto status = flat::GdipCreateStringFormat(flags, static_cast<LANGID>(language), &made);
  return Store(status, made);
}

bool StringFormat::SetAlignment(int alignment) {
  return Record(
      flat::GdipSetStringFormatAlign(As<Gdiplus::GpStringFormat>(), static_cast<Gdiplus::StringAlignment>(alignment)));
}

bool StringFormat::SetLineAlignment(int alignment) {
  return Record(flat::GdipSetStringFormatLineAlign(As<Gdiplus::GpStringFormat>(),
                                                   static_cast<Gdiplus::StringAlignment>(alignment)));
}

bool StringFormat::SetTrimming(int trimming) {
  return Record(flat::GdipSetStringFormatTrimming(As<Gdiplus::GpStringFormat>(),
                                                  static_cast<Gdiplus::StringTrimming>(trimming)));
}

}  // namespace graphics
