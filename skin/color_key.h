#pragma once
// Colour-keyed controls: a control that paints an opaque face of its own keeps painting it,
// and every pixel of exactly its face colour (the key) is then replaced by the skin background
// under it, so only its text, lines and glyphs stay on the skin.
#include <windows.h>

#include <optional>

#include "common/colour.h"

namespace skin {

// Colour-keys every direct "ToolbarWindow32" child of the parent (each finds its own skinned
// window; the skin id is not used).
void SkinToolbars(int skinId, HWND parent);

// Installs the colour key on one control inside a skinned window. The key defaults to the
// system face colour; the fill goes to the panel registration of a control with children.
// False, changing nothing, for a window with no skinned ancestor or one already keyed.
bool SkinColorKeyed(HWND window, std::optional<qm::Colour> key = std::nullopt, qm::Colour fillColour = 0,
                    int fillAlpha = 0);

LRESULT ColorKeyProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ColorKeyProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

}  // namespace skin
