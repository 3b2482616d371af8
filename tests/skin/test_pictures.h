#pragma once
// Pictures in memory for the skin's painters: PNGs made with GDI+ (which must be running)
// and an icon file put together byte by byte.
#include <windows.h>

#include "common/text.h"

namespace skin_tests {

qm::ByteBuffer SolidPng(int width, int height, COLORREF colour);
// A picture with something to stretch: a diagonal gradient from one colour to another, 96 dpi.
qm::ByteBuffer GradientPng(int width, int height, COLORREF from, COLORREF to);
// A one-image .ico file: a 32-bit opaque picture of one colour with an empty mask.
qm::ByteBuffer SolidIcon(int width, int height, COLORREF colour);

}  // namespace skin_tests
