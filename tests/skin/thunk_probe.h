#pragma once
// A call made the way the system makes it, watched from outside (32-bit x86 only): the
// probe pushes the arguments last to first, sets ebx, esi and edi to markers, ecx and the
// FPU control word to given values, calls, and reports what the callee left behind.
#include <cstdint>

namespace skin_tests {

struct ProbeCall {
  std::uint32_t code = 0;               // address called
  const std::uint32_t* args = nullptr;  // pushed last to first
  std::uint32_t count = 0;
  std::uint32_t ecx = 0;                // ecx at the call
  std::uint32_t fpuControl = 0x037F;    // FPU control word at the call (low 16 bits)
  // Filled by the probe.
  std::uint32_t result = 0;
  std::uint32_t bytesRemoved = 0;       // how far the callee moved esp up past the return
  std::uint32_t ebx = 0, ecxAfter = 0, esi = 0, edi = 0;
  std::uint32_t fpuAfter = 0;           // FPU control word after the call (low 16 bits)
  std::uint32_t espWithArgs = 0;        // the probe's own scratch
};

constexpr std::uint32_t kEbxMarker = 0x11111111, kEsiMarker = 0x22222222, kEdiMarker = 0x33333333;

extern "C" void ThunkProbeCall(ProbeCall* call);

}  // namespace skin_tests
