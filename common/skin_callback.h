#pragma once
// A plain application routine registered with a skin object: the code address of a routine
// that takes the event's 32-bit integers (1-based indexes) as its arguments, removes them
// itself (stdcall on 32-bit x86) and returns a value the skin object ignores. 0 means none.
#include <concepts>
#include <cstddef>
#include <cstdint>

#if defined(__i386__)
#define QM_SKIN_CALLBACK __attribute__((stdcall))
#else
#define QM_SKIN_CALLBACK
#endif

namespace qm {

namespace detail {
template <class F>
struct IsSkinCallbackRoutine : std::false_type {};
template <class... Args>
struct IsSkinCallbackRoutine<std::int32_t QM_SKIN_CALLBACK(Args...)>
    : std::bool_constant<(std::same_as<Args, std::int32_t> && ...)> {};
}  // namespace detail

class SkinCallback {
 public:
  constexpr SkinCallback() = default;
  constexpr SkinCallback(std::nullptr_t) {}
  // Any code address, e.g. a method thunk's.
  explicit constexpr SkinCallback(std::uintptr_t address) : address_(address) {}
  // A routine `std::int32_t QM_SKIN_CALLBACK f(std::int32_t, ...)`; other shapes do not compile.
  template <class F>
    requires detail::IsSkinCallbackRoutine<F>::value
  SkinCallback(F* routine) : address_(reinterpret_cast<std::uintptr_t>(routine)) {}

  std::uintptr_t Address() const { return address_; }
  explicit operator bool() const { return address_ != 0; }
  bool operator==(const SkinCallback&) const = default;

 private:
  std::uintptr_t address_ = 0;
};

}  // namespace qm
