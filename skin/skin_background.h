#pragma once
// The background under a control: a copy of what its skinned window (or background host) has
// already rendered there, tinted by the fill of the panel it sits on. Rectangles are in the
// control's own window coordinates.
#include <windows.h>

namespace skin {

// A registered memory DC of the rectangle's size holding the background under that part of
// the window; 0 (and nothing left registered) when no skinned window lies above it. Release it
// with ReleaseMemoryDc (or hand it to a ScopedMemoryDc).
HDC SnapshotBackground(HWND window, const RECT& rect);
// The same background painted into `dc` at the rectangle's own position; nothing when no
// skinned window lies above the window.
void PaintBackgroundFromSkin(HWND window, HDC dc, const RECT& rect);
// A snapshot of the window's client area (from ClientOffsetInWindow) under a white veil of
// alpha VeilAlpha; 0 when no skinned window lies above it.
HDC MakeVeiledBackground(HWND window);
// A registered 32-bit memory DC of the size filled with a system colour (the face colour unless
// given): the ground of a self-drawn control that no skinned window lies under. 0 when no bitmap
// can be made.
HDC PlainBackground(int width, int height, int systemColour = COLOR_BTNFACE);

}  // namespace skin
