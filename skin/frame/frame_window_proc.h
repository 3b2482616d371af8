#pragma once
// Window helpers of the skinned frame's procedure and painter.
#include <windows.h>

namespace skin {

// Gives the window its rounded region (5 px corners) over its current client size.
void SetRoundRegion(HWND window);
// Invalidates the skinned controls that are direct children of the skinned window.
void InvalidateSkinChildren(int skinId);
void InvalidateWithChildren(HWND window, bool withChildren = false);
// Whether a mouse message's point lies in the caption-button strip (the fade timer's zone).
bool IsInCaptionButtonStrip(int skinId, LPARAM lp);

}  // namespace skin
