#pragma once
// The list-like family: list boxes, combo drop lists, list views, tree views, IP-address fields
// and date-time pickers. The skin paints the ring between window and client area (white band,
// thin outer line) and, while TransparentControls is on, shows the content over the veiled skin
// background.
#include <windows.h>

#include <optional>

namespace skin {

// The colour key of the family's block transfers and of tree views while transparent.
inline constexpr COLORREF ListColourKey = 0x00FF00FF;

// Skins the parent's direct list-like children that no skin holds yet.
void SkinListControls(int skinId, HWND parent);
LRESULT SkinListProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinListProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);
// Repaints the border ring at once; a state not given comes from the control's record.
void PaintListFrame(int skinId, int listIndex, std::optional<bool> hot = std::nullopt,
                    std::optional<bool> focused = std::nullopt);
// The client area with its scroll bars, in window coordinates, centred in the window rectangle.
RECT ListClientRect(HWND window);
bool HasBorderStyle(HWND window);
// A "ListBox" with LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE.
bool IsOwnerDrawnListBox(HWND window);

}  // namespace skin
