#pragma once
// Window helpers of the skinned frame's procedure and painter.
#include <windows.h>

#include <optional>

namespace skin {

// Gives the window its rounded region (5 px corners) over its current client size. With the
// window's frame image it also leaves out the corner pixels the image's rounded outline left in
// the key colour, so that colour never shows. A region equal to the window's own is not set again.
void SetRoundRegion(HWND window, HDC frameImage = nullptr);
// Invalidates the skinned controls that are direct children of the skinned window.
void InvalidateSkinChildren(int skinId);
void InvalidateWithChildren(HWND window, bool withChildren = false);
// Whether a mouse message's point lies in the caption-button strip (the fade timer's zone).
bool IsInCaptionButtonStrip(int skinId, LPARAM lp);

// A border zone of a resizable skinned window: the cursor it shows and the system command
// (SC_SIZE plus the edge) a press there sends.
struct FrameSizeZone {
  LPCSTR Cursor;
  WPARAM Command;
};
// The zone holding client point (x, y) of a client area ending at (right, bottom): the four
// edges `inset` deep and 10 px short of the corners, then the four 10 x 10 corners.
std::optional<FrameSizeZone> FindFrameSizeZone(int x, int y, int right, int bottom, int inset);

// Fade timing of the caption buttons: a step every 20 ms, 8 steps, glow 30 per step.
inline constexpr UINT kCaptionFadePeriodMs = 20;
inline constexpr int kCaptionFadeSteps = 8;
inline constexpr int kCaptionFadeAlphaStep = 30;

}  // namespace skin
