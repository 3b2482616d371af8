#pragma once
// Generated code that lets the system call an object's method as a plain routine: a thunk
// built for one object and one method is called with N integer-sized arguments and calls the
// method with the address of a variable holding the object first, then those N arguments,
// returning the method's result. The method is a static entry of the object's class taking
// that object slot first, e.g. `static LRESULT CALLBACK WindowProcEntry(Nav* const* self,
// HWND, UINT, WPARAM, LPARAM)`.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "skin/frame/executable_code.h"

namespace skin {

class MethodThunk {
 public:
  MethodThunk() = default;  // the empty thunk: never installed, never called

  bool Empty() const { return code_.Empty(); }
  std::size_t Size() const { return code_.Size(); }

  // Points the thunk at another object and method, keeping its argument count and options;
  // false when the thunk is empty. Only while nothing runs it.
  bool Retarget(std::uintptr_t object, std::uintptr_t method);

 private:
  friend MethodThunk BuildMethodThunk(std::uintptr_t, std::uintptr_t, int, bool, bool);
  friend std::uintptr_t ByteSetAddress(const MethodThunk&);

  ExecutableCode code_;
  int argumentCount_ = 0;
  bool passEcx_ = false;
  bool callerPops_ = false;
};

// Builds the thunk of `method` for `object`, called with `argumentCount` arguments. With
// `passEcx` the method also gets the caller's ecx before those arguments; with `callerPops`
// the thunk leaves the arguments for its caller to remove. Empty when the method is 0, the
// count lies outside 0..256, or this machine's thunks do not cover the request.
MethodThunk BuildMethodThunk(std::uintptr_t object, std::uintptr_t method, int argumentCount = 0,
                             bool passEcx = false, bool callerPops = false);

template <class Object, class Function>
  requires std::is_function_v<Function>
MethodThunk BuildMethodThunk(const Object* object, Function* method, int argumentCount = 0, bool passEcx = false,
                             bool callerPops = false) {
  return BuildMethodThunk(reinterpret_cast<std::uintptr_t>(object), reinterpret_cast<std::uintptr_t>(method),
                          argumentCount, passEcx, callerPops);
}

// The code address of a thunk; 0 for the empty thunk.
std::uintptr_t ByteSetAddress(const MethodThunk& thunk);

}  // namespace skin
