/*
 * The static_assert pins each ProbeCall field to the offset the assembly uses, such as [eax+16]
 * for fpuControl and [edx+48] for espWithArgs, so the struct and the assembly must change
 * together. ThunkProbeCall saves ebp, ebx, esi and edi and stores the caller's FPU control word in
 * a 4-byte slot at ebp-16. It then loads the requested control word, pushes the arguments, records
 * esp in espWithArgs, loads the markers and ecx, and calls. Afterwards it stores the results and
 * puts esp minus espWithArgs in bytesRemoved: a callee that pops two arguments gives 8, one that
 * pops none gives 0.
 */
#include <cstddef>

#include "tests/skin/thunk_probe.h"

namespace skin_tests {
// Each field is 4 bytes on 32-bit x86, the args pointer included, so the offsets run 0, 4, 8 up to
// 48.
static_assert(offsetof(ProbeCall, code) == 0 && offsetof(ProbeCall, args) == 4 && offsetof(ProbeCall, count) == 8 &&
              offsetof(ProbeCall, ecx) == 12 && offsetof(ProbeCall, fpuControl) == 16 &&
              offsetof(ProbeCall, result) == 20 && offsetof(ProbeCall, bytesRemoved) == 24 &&
              offsetof(ProbeCall, ebx) == 28 && offsetof(ProbeCall, ecxAfter) == 32 &&
              offsetof(ProbeCall, esi) == 36 && offsetof(ProbeCall, edi) == 40 &&
              offsetof(ProbeCall, fpuAfter) == 44 && offsetof(ProbeCall, espWithArgs) == 48);
}

// fpuAfter is zeroed first because fnstcw writes only its low 16 bits. The push loop starts at
// args[count-1], so args[0] ends lowest, nearest the return address; a count of 0 skips it. lea
// esp, [ebp-12] drops any arguments the callee left and the scratch slot before the saved
// registers are popped.
asm(R"(
  .text
  .globl _ThunkProbeCall
_ThunkProbeCall:
  .intel_syntax noprefix
  push ebp
  mov ebp, esp
  push ebx
  push esi
  push edi
  sub esp, 4
  fnstcw word ptr [ebp-16]
  mov eax, dword ptr [ebp+8]
  mov dword ptr [eax+44], 0
  fldcw word ptr [eax+16]
  mov ecx, dword ptr [eax+8]
  mov edx, dword ptr [eax+4]
  test ecx, ecx
  jz 2f
1:
  push dword ptr [edx+ecx*4-4]
  dec ecx
  jnz 1b
2:
  mov dword ptr [eax+48], esp
  mov ebx, 0x11111111
  mov esi, 0x22222222
  mov edi, 0x33333333
  mov ecx, dword ptr [eax+12]
  call dword ptr [eax]
  mov edx, dword ptr [ebp+8]
  mov dword ptr [edx+20], eax
  mov dword ptr [edx+28], ebx
  mov dword ptr [edx+32], ecx
  mov dword ptr [edx+36], esi
  mov dword ptr [edx+40], edi
  fnstcw word ptr [edx+44]
  mov eax, esp
  sub eax, dword ptr [edx+48]
  mov dword ptr [edx+24], eax
  fldcw word ptr [ebp-16]
  lea esp, [ebp-12]
  pop edi
  pop esi
  pop ebx
  pop ebp
  ret
  .att_syntax prefix
)");
