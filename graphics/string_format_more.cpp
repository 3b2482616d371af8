/*
 * Supplies the rest of the string format's operations: private copies of GDI+'s generic formats,
 * cloning into another object, and reading and writing the format's settings. Creating methods
 * pass their status and new handle to Store or StoreInto; the others pass their status to Record.
 * Getters start from a default value and return it unchanged when GDI+ fails, so a zero or near
 * result can also mean failure.
 */
#include "graphics/flat_api.h"
#include "graphics/string_format.h"

namespace graphics {

// GDI+ hands out one shared format per generic kind; the object keeps a copy of it, so that
// changing or deleting its format touches no other holder.
static Gdiplus::GpStatus CopyOfShared(decltype(&flat::GdipStringFormatGetGenericDefault) getShared,
                                      Gdiplus::GpStringFormat** copy) {
  // A failed lookup returns its own status and no clone is attempted, so *copy keeps what the
  // caller set, null in both callers.
  Gdiplus::GpStringFormat* shared = nullptr;
  auto status = getShared(&shared);
  return status == Gdiplus::Ok ? flat::GdipCloneStringFormat(shared, copy) : status;
}

bool StringFormat::GenericDefault() {
  Gdiplus::GpStringFormat* made = nullptr;
  auto status = CopyOfShared(flat::GdipStringFormatGetGenericDefault, &made);
  return Store(status, made);
}

bool StringFormat::GenericTypographic() {
  Gdiplus::GpStringFormat* made = nullptr;
  auto status = CopyOfShared(flat::GdipStringFormatGetGenericTypographic, &made);
  return Store(status, made);
}

bool StringFormat::Clone(StringFormat& target) const {
  Gdiplus::GpStringFormat* made = nullptr;
  auto status = flat::GdipCloneStringFormat(As<Gdiplus::GpStringFormat>(), &made);
  // The clone and its status go with target to StoreInto; this object's own handle is only read.
  return StoreInto(target, status, made);
}

bool StringFormat::SetFormatFlags(int flags) {
  return Record(flat::GdipSetStringFormatFlags(As<Gdiplus::GpStringFormat>(), flags));
}

int StringFormat::GetFormatFlags() const {
  // Zero is also what a failed call returns.
  INT flags = 0;
  Record(flat::GdipGetStringFormatFlags(As<Gdiplus::GpStringFormat>(), &flags));
  return flags;
}

int StringFormat::GetAlignment() const {
  Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
  Record(flat::GdipGetStringFormatAlign(As<Gdiplus::GpStringFormat>(), &alignment));
  return static_cast<int>(alignment);
}

int StringFormat::GetLineAlignment() const {
  Gdiplus::StringAlignment alignment = Gdiplus::StringAlignmentNear;
  Record(flat::GdipGetStringFormatLineAlign(As<Gdiplus::GpStringFormat>(), &alignment));
  return static_cast<int>(alignment);
}

int StringFormat::GetTrimming() const {
  Gdiplus::StringTrimming trimming = Gdiplus::StringTrimmingNone;
  Record(flat::GdipGetStringFormatTrimming(As<Gdiplus::GpStringFormat>(), &trimming));
  return static_cast<int>(trimming);
}

bool StringFormat::SetHotkeyPrefix(int prefix) {
  return Record(flat::GdipSetStringFormatHotkeyPrefix(As<Gdiplus::GpStringFormat>(), prefix));
}

int StringFormat::GetHotkeyPrefix() const {
  INT prefix = 0;
  Record(flat::GdipGetStringFormatHotkeyPrefix(As<Gdiplus::GpStringFormat>(), &prefix));
  return prefix;
}

// An empty vector passes a null array with count 0 rather than data() of an empty vector.
bool StringFormat::SetTabStops(float firstTabOffset, const std::vector<float>& tabStops) {
  return Record(flat::GdipSetStringFormatTabStops(As<Gdiplus::GpStringFormat>(), firstTabOffset,
                                                  static_cast<INT>(tabStops.size()),
                                                  tabStops.empty() ? nullptr : tabStops.data()));
}

int StringFormat::GetTabStops(float& firstTabOffset, std::vector<float>& tabStops) const {
  INT count = 0;
  if (!Record(flat::GdipGetStringFormatTabStopCount(As<Gdiplus::GpStringFormat>(), &count))) return 0;
  // A negative count is treated as none; the vector is resized and zeroed before GDI+ writes into
  // it.
  tabStops.assign(static_cast<size_t>(count > 0 ? count : 0), 0.0f);
  // No stops: nothing to fetch, and no array to hand GDI+.
  if (count <= 0) return 0;
  Gdiplus::REAL first = 0;
  // On a failed fetch the count still returns, with the stops left zero and firstTabOffset
  // untouched.
  if (!Record(flat::GdipGetStringFormatTabStops(As<Gdiplus::GpStringFormat>(), count, &first, tabStops.data())))
    return count;
  firstTabOffset = first;
  return count;
}

bool StringFormat::SetDigitSubstitution(int method, int language) {
  // GDI+ takes the language before the method, the reverse of this method's parameters.
  return Record(flat::GdipSetStringFormatDigitSubstitution(As<Gdiplus::GpStringFormat>(),
                                                           static_cast<LANGID>(language),
                                                           static_cast<Gdiplus::StringDigitSubstitute>(method)));
}

bool StringFormat::GetDigitSubstitution(int& method, int* language) const {
  LANGID lang = 0;
  Gdiplus::StringDigitSubstitute substitute = Gdiplus::StringDigitSubstituteUser;
  // On failure neither output is written.
  if (!Record(flat::GdipGetStringFormatDigitSubstitution(As<Gdiplus::GpStringFormat>(), &lang, &substitute)))
    return false;
  method = static_cast<int>(substitute);
  if (language) *language = lang;
  return true;
}

}  // namespace graphics
