#pragma once
// Where the caption buttons and the menu-bar cells of a skinned window go, as plain values.
#include <vector>

#include "graphics/gdiplus_base.h"
#include "skin/skin_window_record.h"

namespace skin {

// Left edge of a caption-button strip `stripWidth` wide, glued to the right of a client area
// `clientWidth` wide.
int CaptionStripLeft(int clientWidth, int stripWidth);

// Hit rectangle of button `index` (1-based) of a strip at (stripX, stripY): 27 pixels per
// button, 26 wide (40 for the close button) and 18 high.
graphics::RectF CaptionButtonRect(int stripX, int stripY, int index, int kind);

// Cells of a menu bar at height `barY`: they start at `inset` one after the other; a width of
// -1 takes the rest of a client area `right` wide (a fill cell that is not the last pushes the
// cells after it past the bar's end). Heights are the bar's.
std::vector<MenuBarItemLayout> MenuCells(int inset, int right, int barY, int height, const std::vector<int>& widths);

}  // namespace skin
