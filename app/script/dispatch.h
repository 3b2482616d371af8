#pragma once
// Late-bound calls on system COM objects through IDispatch, with owned variants and
// interface pointers, and GBK text in and out (code page 936 both ways).
#include <windows.h>
#include <oleauto.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/text.h"

namespace app::com {

using qm::ByteBuffer;
using qm::Text;

std::wstring WideFromGbk(const Text& text);
Text GbkFromWide(const wchar_t* text, int length = -1);

// An owned VARIANT, cleared when it goes.
class Variant {
 public:
  Variant() { VariantInit(&v_); }
  ~Variant() { VariantClear(&v_); }
  Variant(const Variant&) = delete;
  Variant& operator=(const Variant&) = delete;
  Variant(Variant&& other) noexcept : v_(other.v_) { VariantInit(&other.v_); }
  Variant& operator=(Variant&& other) noexcept {
    if (this != &other) {
      VariantClear(&v_);
      v_ = other.v_;
      VariantInit(&other.v_);
    }
    return *this;
  }

  static Variant FromText(const Text& text);  // VT_BSTR
  static Variant FromWide(const std::wstring& text);
  static Variant FromInt(long value);         // VT_I4
  static Variant FromBool(bool value);        // VT_BOOL

  VARIANT* Get() { return &v_; }
  const VARIANT* Get() const { return &v_; }
  VARTYPE Type() const { return v_.vt; }

  // Empty and null give the empty text; other values as the system converts them.
  Text AsText() const;
  std::wstring AsWide() const;
  long AsInt() const;  // 0 when not convertible
  // A byte array as it is; any other value as the GBK bytes of its text.
  ByteBuffer AsBytes() const;
  // The IDispatch held (a new reference), or nullptr.
  IDispatch* TakeDispatch();

 private:
  VARIANT v_;
};

// An owned IDispatch pointer.
class Dispatch {
 public:
  Dispatch() = default;
  explicit Dispatch(IDispatch* owned) : p_(owned) {}
  ~Dispatch() { Release(); }
  Dispatch(const Dispatch& other) : p_(other.p_) {
    if (p_) p_->AddRef();
  }
  Dispatch& operator=(const Dispatch& other) {
    if (this != &other) {
      Release();
      p_ = other.p_;
      if (p_) p_->AddRef();
    }
    return *this;
  }
  Dispatch(Dispatch&& other) noexcept : p_(std::exchange(other.p_, nullptr)) {}
  Dispatch& operator=(Dispatch&& other) noexcept {
    if (this != &other) {
      Release();
      p_ = std::exchange(other.p_, nullptr);
    }
    return *this;
  }

  // A new in-process object of that ProgID, or an empty pointer.
  static Dispatch Create(const wchar_t* progId);

  explicit operator bool() const { return p_ != nullptr; }
  IDispatch* Get() const { return p_; }
  void Release();

  // Each returns the HRESULT of Invoke; `error` (optional) receives the exception's
  // description when the object raised one.
  HRESULT GetProperty(const wchar_t* name, Variant& result, std::initializer_list<const Variant*> args = {},
                      Text* error = nullptr) const;
  HRESULT PutProperty(const wchar_t* name, const Variant& value, Text* error = nullptr) const;
  HRESULT Call(const wchar_t* name, std::initializer_list<const Variant*> args, Variant* result = nullptr,
               Text* error = nullptr) const;
  HRESULT Call(const wchar_t* name, const std::vector<const Variant*>& args, Variant* result = nullptr,
               Text* error = nullptr) const;
  // The object behind a property (or a method taking `args`), or an empty pointer.
  Dispatch Object(const wchar_t* name, std::initializer_list<const Variant*> args = {}) const;

 private:
  HRESULT Invoke(const wchar_t* name, WORD flags, const Variant* const* args, size_t count, Variant* result,
                 Text* error) const;
  IDispatch* p_ = nullptr;
};

// CoInitialize on construction, the matching CoUninitialize on destruction. Interfaces
// created in between must be released before it goes (declare it first).
class Apartment {
 public:
  Apartment() : ok_(SUCCEEDED(CoInitialize(nullptr))) {}
  ~Apartment() {
    if (ok_) CoUninitialize();
  }
  Apartment(const Apartment&) = delete;
  Apartment& operator=(const Apartment&) = delete;

 private:
  bool ok_;
};

}  // namespace app::com
