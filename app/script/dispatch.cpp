/*
 * Bridges GBK text and COM automation. Text crosses code page 936 into UTF-16 for BSTRs and back.
 * Variant owns one VARIANT, builds it from text, numbers or booleans, and converts it back.
 * Dispatch owns one IDispatch reference and reaches members by name. GetProperty, PutProperty,
 * both Call overloads and Object all go through Invoke, which looks the name up on each call,
 * reverses the arguments, and turns a raised exception into description text and the object's own
 * error code.
 */
#include "app/script/dispatch.h"

#include <vector>

namespace app::com {

// Empty text returns at once without calling the API. Otherwise the first call measures the result
// and the second fills it; a count of 0 gives empty text.
std::wstring WideFromGbk(const Text& text) {
  if (text.empty()) return {};
  int n = MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<size_t>(n), L'\0');
  if (n > 0) MultiByteToWideChar(936, 0, text.data(), static_cast<int>(text.size()), wide.data(), n);
  return wide;
}

// A negative length means the text ends at its NUL and is measured with wcslen. A null pointer or
// a zero length gives empty text.
Text GbkFromWide(const wchar_t* text, int length) {
  if (!text) return {};
  if (length < 0) length = static_cast<int>(wcslen(text));
  if (length == 0) return {};
  int n = WideCharToMultiByte(936, 0, text, length, nullptr, 0, nullptr, nullptr);
  Text out(static_cast<size_t>(n), '\0');
  if (n > 0) WideCharToMultiByte(936, 0, text, length, out.data(), n, nullptr, nullptr);
  return out;
}

// ---- Variant ----

Variant Variant::FromText(const Text& text) { return FromWide(WideFromGbk(text)); }

// The length is given explicitly, so embedded NUL characters survive into the BSTR.
Variant Variant::FromWide(const std::wstring& text) {
  Variant v;
  v.v_.vt = VT_BSTR;
  v.v_.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
  return v;
}

Variant Variant::FromInt(long value) {
  Variant v;
  v.v_.vt = VT_I4;
  v.v_.lVal = value;
  return v;
}

Variant Variant::FromBool(bool value) {
  Variant v;
  v.v_.vt = VT_BOOL;
  v.v_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return v;
}

Text Variant::AsText() const {
  std::wstring wide = AsWide();
  return GbkFromWide(wide.c_str(), static_cast<int>(wide.size()));
}

// A BSTR is read by SysStringLen, so embedded NULs are kept. Other types are converted in the US
// English locale, and VARIANT_ALPHABOOL turns booleans into "True" and "False" rather than
// numbers. A failed conversion gives empty text.
std::wstring Variant::AsWide() const {
  if (v_.vt == VT_EMPTY || v_.vt == VT_NULL) return {};
  if (v_.vt == VT_BSTR) return v_.bstrVal ? std::wstring(v_.bstrVal, SysStringLen(v_.bstrVal)) : std::wstring{};
  VARIANT text;
  VariantInit(&text);
  std::wstring out;
  // Plain conversion of the value; a locale-free form keeps numbers as script writers expect.
  if (SUCCEEDED(VariantChangeTypeEx(&text, const_cast<VARIANT*>(&v_), MAKELCID(0x0409, SORT_DEFAULT),
                                    VARIANT_ALPHABOOL, VT_BSTR)) &&
      text.bstrVal)
    out.assign(text.bstrVal, SysStringLen(text.bstrVal));
  VariantClear(&text);
  return out;
}

// Converts to VT_I4 in a temporary variant, so "12" gives 12. Text that is not a number, or a
// value out of range, fails the conversion and gives 0.
long Variant::AsInt() const {
  VARIANT n;
  VariantInit(&n);
  long out = 0;
  if (SUCCEEDED(VariantChangeType(&n, const_cast<VARIANT*>(&v_), 0, VT_I4))) out = n.lVal;
  VariantClear(&n);
  return out;
}

// Reads byte arrays held directly or by reference. Only one-dimensional arrays are read; bounds 0
// to 3 give 4 bytes. An empty array (high below low) or any other shape gives an empty buffer.
ByteBuffer Variant::AsBytes() const {
  VARTYPE vt = v_.vt & ~VT_BYREF;
  if (vt == (VT_ARRAY | VT_UI1)) {
    SAFEARRAY* array = (v_.vt & VT_BYREF) ? (v_.pparray ? *v_.pparray : nullptr) : v_.parray;
    ByteBuffer bytes;
    LONG low = 0, high = -1;
    if (array && SafeArrayGetDim(array) == 1 && SUCCEEDED(SafeArrayGetLBound(array, 1, &low)) &&
        SUCCEEDED(SafeArrayGetUBound(array, 1, &high)) && high >= low) {
      void* data = nullptr;
      if (SUCCEEDED(SafeArrayAccessData(array, &data))) {
        auto* p = static_cast<const std::uint8_t*>(data);
        bytes.assign(p, p + (high - low + 1));
        SafeArrayUnaccessData(array);
      }
    }
    return bytes;
  }
  return qm::BytesFromText(AsText());
}

// The variant keeps its own reference. The caller gets a new one, from AddRef or QueryInterface,
// and must release it; nullptr when the variant holds no object.
IDispatch* Variant::TakeDispatch() {
  IDispatch* out = nullptr;
  if (v_.vt == VT_DISPATCH && v_.pdispVal) {
    out = v_.pdispVal;
    out->AddRef();
  } else if (v_.vt == VT_UNKNOWN && v_.punkVal) {
    v_.punkVal->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&out));
  }
  return out;
}

// ---- Dispatch ----

void Dispatch::Release() {
  // The pointer is set to null, so a second Release or the destructor afterwards does nothing.
  if (p_) {
    p_->Release();
    p_ = nullptr;
  }
}

// Only in-process servers are asked for. A ProgID that is not registered, or a failed creation,
// gives an empty pointer.
Dispatch Dispatch::Create(const wchar_t* progId) {
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(progId, &clsid))) return {};
  IDispatch* p = nullptr;
  if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch, reinterpret_cast<void**>(&p))))
    return {};
  return Dispatch(p);
}

HRESULT Dispatch::Invoke(const wchar_t* name, WORD flags, const Variant* const* args, size_t count,
                         Variant* result, Text* error) const {
  // The error text is cleared first, so an earlier failure's message never survives a call that
  // fails without one.
  if (error) error->clear();
  if (!p_) return E_POINTER;
  DISPID id = 0;
  auto* n = const_cast<LPOLESTR>(name);
  HRESULT hr = p_->GetIDsOfNames(IID_NULL, &n, 1, LOCALE_USER_DEFAULT, &id);
  if (FAILED(hr)) {
    if (error) *error = "unknown member " + GbkFromWide(name);
    return hr;
  }
  // Invoke takes the arguments last to first; it does not change them.
  std::vector<VARIANTARG> reversed;
  reversed.reserve(count);
  // Arguments {a, b} become rgvarg {b, a}. These are plain copies that are never cleared here, so
  // ownership stays with the caller's variants.
  for (size_t i = count; i > 0; --i) reversed.push_back(*args[i - 1]->Get());
  DISPPARAMS params{};
  params.rgvarg = reversed.empty() ? nullptr : reversed.data();
  params.cArgs = static_cast<UINT>(reversed.size());
  // A property put must name its value argument DISPID_PROPERTYPUT.
  DISPID named = DISPID_PROPERTYPUT;
  if (flags & DISPATCH_PROPERTYPUT) {
    params.rgdispidNamedArgs = &named;
    params.cNamedArgs = 1;
  }
  EXCEPINFO info{};
  UINT argError = 0;
  // When the caller wants no result, the scratch variant takes it and clears it on leaving.
  Variant scratch;
  hr = p_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, result ? result->Get() : scratch.Get(), &info,
                  &argError);
  // If the object filled the exception lazily, the callback is run first. A non-zero scode
  // replaces DISP_E_EXCEPTION, so the caller sees the object's own error code.
  if (hr == DISP_E_EXCEPTION) {
    if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
    if (error) *error = info.bstrDescription ? GbkFromWide(info.bstrDescription) : Text{};
    if (info.scode) hr = info.scode;
  }
  // The strings the exception may have filled are freed here; SysFreeString ignores null.
  SysFreeString(info.bstrSource);
  SysFreeString(info.bstrDescription);
  SysFreeString(info.bstrHelpFile);
  return hr;
}

HRESULT Dispatch::GetProperty(const wchar_t* name, Variant& result, std::initializer_list<const Variant*> args,
                              Text* error) const {
  // With arguments, both the property-get and method flags are set, so indexed members such as
  // Item(i) work whichever way the object exposes them.
  return Invoke(name, DISPATCH_PROPERTYGET | (args.size() ? DISPATCH_METHOD : 0), args.begin(), args.size(), &result,
                error);
}

HRESULT Dispatch::PutProperty(const wchar_t* name, const Variant& value, Text* error) const {
  const Variant* args[] = {&value};
  return Invoke(name, DISPATCH_PROPERTYPUT, args, 1, nullptr, error);
}

HRESULT Dispatch::Call(const wchar_t* name, std::initializer_list<const Variant*> args, Variant* result,
                       Text* error) const {
  return Invoke(name, DISPATCH_METHOD, args.begin(), args.size(), result, error);
}

HRESULT Dispatch::Call(const wchar_t* name, const std::vector<const Variant*>& args, Variant* result,
                       Text* error) const {
  return Invoke(name, DISPATCH_METHOD, args.data(), args.size(), result, error);
}

// Returns an empty pointer when the call fails or the value holds no object.
Dispatch Dispatch::Object(const wchar_t* name, std::initializer_list<const Variant*> args) const {
  Variant v;
  if (FAILED(GetProperty(name, v, args))) return {};
  return Dispatch(v.TakeDispatch());
}

}  // namespace app::com
