// The thunk and the callback call of the 64-bit test build. Its thunks cover the argument
// counts the program builds (1, 2 and 4); the callback call goes straight to the routine.
#include <initializer_list>

#include "skin/frame/thunk_machine_code.h"

namespace skin::machine {
namespace {

void Append(std::vector<std::uint8_t>& code, std::initializer_list<std::uint8_t> bytes) {
  for (auto b : bytes) code.push_back(b);
}

void Append64(std::vector<std::uint8_t>& code, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) code.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

using I = std::int32_t;

}  // namespace

std::vector<std::uint8_t> AssembleMethodThunk(std::uintptr_t object, std::uintptr_t method, int argumentCount,
                                              bool passEcx, bool) {
  std::vector<std::uint8_t> c;
  if (passEcx || !(argumentCount == 1 || argumentCount == 2 || argumentCount == 4)) return c;
  // Frame with room for the object variable, the callee's home area and a fifth argument.
  Append(c, {0x55, 0x48, 0x8B, 0xEC, 0x48, 0x83, 0xEC, 0x40});  // push rbp; mov rbp, rsp; sub rsp, 64
  Append(c, {0x48, 0xB8});                                      // mov rax, object
  Append64(c, object);
  Append(c, {0x48, 0x89, 0x45, 0xF8});                          // mov [rbp-8], rax
  // Each argument moves one place on; the object variable's address goes first.
  if (argumentCount == 4) Append(c, {0x4C, 0x89, 0x4C, 0x24, 0x20, 0x4D, 0x8B, 0xC8});  // [rsp+32] = r9; r9 = r8
  if (argumentCount >= 2) Append(c, {0x4C, 0x8B, 0xC2});                                // r8 = rdx
  Append(c, {0x48, 0x8B, 0xD1, 0x48, 0x8D, 0x4D, 0xF8});  // rdx = rcx; lea rcx, [rbp-8]
  Append(c, {0x48, 0xB8});                                // mov rax, method
  Append64(c, method);
  Append(c, {0xFF, 0xD0, 0x48, 0x8B, 0xE5, 0x5D, 0xC3});  // call rax; mov rsp, rbp; pop rbp; ret
  return c;
}

std::int32_t CallSkinCallback(std::uintptr_t callback, const std::int32_t* a, std::int32_t count, bool) {
  switch (count) {
    case 0: return reinterpret_cast<I (*)()>(callback)();
    case 1: return reinterpret_cast<I (*)(I)>(callback)(a[0]);
    case 2: return reinterpret_cast<I (*)(I, I)>(callback)(a[0], a[1]);
    case 3: return reinterpret_cast<I (*)(I, I, I)>(callback)(a[0], a[1], a[2]);
    case 4: return reinterpret_cast<I (*)(I, I, I, I)>(callback)(a[0], a[1], a[2], a[3]);
    case 5: return reinterpret_cast<I (*)(I, I, I, I, I)>(callback)(a[0], a[1], a[2], a[3], a[4]);
    case 6: return reinterpret_cast<I (*)(I, I, I, I, I, I)>(callback)(a[0], a[1], a[2], a[3], a[4], a[5]);
    default: return 0;  // no event passes more
  }
}

}  // namespace skin::machine
