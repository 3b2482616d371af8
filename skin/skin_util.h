#pragma once
// Small routines the skin families share.
#include <windows.h>

#include <cstdint>

#include "common/text.h"

namespace skin {

// The window's class name (at most 254 characters).
qm::Text WindowClassName(HWND window);
// Adds WS_EX_LAYERED, and WS_EX_TRANSPARENT as well when `transparent` is non-zero.
void MakeLayered(HWND window, int transparent);
// value & 0xFFFF, so 0..65535.
int LowWord(std::uint32_t value);
// value >> 16 with the sign kept, so -32768..32767.
int HighWord(std::uint32_t value);
// Deletes the brush ("Kj_dxjb") and bitmap ("Kj_wtjb") a control was handed for its colour
// messages and clears both properties, so no later call deletes a reused handle. Every skinned
// control calls it when it is destroyed.
void DeleteControlBrush(HWND control);

}  // namespace skin
