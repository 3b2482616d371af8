// The thunk and the callback call of the 32-bit x86 program.
#include <windows.h>

#include <initializer_list>

#include "skin/frame/executable_code.h"
#include "skin/frame/thunk_machine_code.h"

namespace skin::machine {
namespace {

class Code {
 public:
  Code& Bytes(std::initializer_list<std::uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  Code& Int32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return *this;
  }
  Code& Int16(std::uint16_t v) {
    bytes_.push_back(static_cast<std::uint8_t>(v));
    bytes_.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  std::vector<std::uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<std::uint8_t> bytes_;
};

// CallbackCallStub, stdcall (callback, first element address, count, caller pops): pushes
// the elements last to first, calls the callback, removes the elements itself when the
// callee does not, and returns the callback's result.
constexpr std::uint8_t kCallbackCallStub[] = {
    0x55,                    // push ebp
    0x8B, 0xEC,              // mov ebp, esp
    0x56,                    // push esi
    0x8B, 0x4D, 0x10,        // mov ecx, [ebp+16]      count
    0x8B, 0x75, 0x0C,        // mov esi, [ebp+12]      first element
    0x85, 0xC9,              // test ecx, ecx
    0x7E, 0x07,              // jle call
    0xFF, 0x74, 0x8E, 0xFC,  // next: push [esi+ecx*4-4]
    0x49,                    // dec ecx
    0x75, 0xF9,              // jnz next
    0xFF, 0x55, 0x08,        // call: call [ebp+8]
    0x83, 0x7D, 0x14, 0x00,  // cmp dword [ebp+20], 0
    0x74, 0x06,              // je done
    0x8B, 0x4D, 0x10,        // mov ecx, [ebp+16]
    0x8D, 0x24, 0x8C,        // lea esp, [esp+ecx*4]   the caller pops: remove the elements
    0x8D, 0x65, 0xFC,        // done: lea esp, [ebp-4]
    0x5E,                    // pop esi
    0x5D,                    // pop ebp
    0xC2, 0x10, 0x00,        // ret 16
};

}  // namespace

std::vector<std::uint8_t> AssembleMethodThunk(std::uintptr_t object, std::uintptr_t method, int argumentCount,
                                              bool passEcx, bool callerPops) {
  const auto argumentBytes = static_cast<std::uint32_t>(argumentCount) * 4;
  Code c;
  // Frame over the caller's arguments; the object reference becomes the variable at ebp-4.
  c.Bytes({0x55, 0x8B, 0xEC}).Bytes({0x68}).Int32(static_cast<std::uint32_t>(object));
  // ebx, ecx, esi, edi at ebp-8..-20, the FPU control word at ebp-24; then a clean FPU.
  c.Bytes({0x53, 0x51, 0x56, 0x57, 0x83, 0xEC, 0x04, 0xD9, 0x7D, 0xE8, 0xDB, 0xE3});
  if (argumentCount != 0) {
    c.Bytes({0x81, 0xEC}).Int32(argumentBytes);   // sub esp, 4N
    c.Bytes({0x8D, 0x75, 0x08, 0x8B, 0xFC});       // lea esi, [ebp+8]; mov edi, esp
    c.Bytes({0xB9}).Int32(argumentBytes);          // mov ecx, 4N
    c.Bytes({0xFC, 0xF3, 0xA4});                   // cld; rep movsb
    c.Bytes({0x8B, 0x4D, 0xF4, 0x8B, 0x75, 0xF0, 0x8B, 0x7D, 0xEC});  // ecx, esi, edi as at entry
  }
  if (passEcx) c.Bytes({0xFF, 0x75, 0xF4});                   // push [ebp-12]
  c.Bytes({0x8D, 0x45, 0xFC, 0x50});                           // lea eax, [ebp-4]; push eax
  c.Bytes({0xB8}).Int32(static_cast<std::uint32_t>(method));  // mov eax, method
  c.Bytes({0xFF, 0xD0});                                       // call eax
  // Whatever the method removed, the saved values are found from the frame.
  c.Bytes({0x8D, 0x65, 0xE8, 0xD9, 0x6D, 0xE8, 0x83, 0xC4, 0x04});  // lea esp, [ebp-24]; fldcw; add esp, 4
  c.Bytes({0x5F, 0x5E, 0x59, 0x5B, 0x8B, 0xE5, 0x5D});              // pop edi, esi, ecx, ebx; leave
  c.Bytes({0xC2}).Int16(static_cast<std::uint16_t>(callerPops ? 0 : argumentBytes));
  return c.Take();
}

std::int32_t CallSkinCallback(std::uintptr_t callback, const std::int32_t* first, std::int32_t count,
                              bool callerPops) {
  // Made once and kept for the life of the process: a callback may run until the very end.
  static const ExecutableCode* stub = new ExecutableCode(kCallbackCallStub);
  if (stub->Empty()) return 0;
  auto proc = reinterpret_cast<WNDPROC>(stub->Address());
  // In the window handle, message, wParam and lParam places.
  return static_cast<std::int32_t>(CallWindowProcA(proc, reinterpret_cast<HWND>(callback),
                                                   static_cast<UINT>(reinterpret_cast<std::uintptr_t>(first)),
                                                   static_cast<WPARAM>(count), callerPops ? 1 : 0));
}

}  // namespace skin::machine
