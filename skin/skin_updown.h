#pragma once
// The up-down family: a translucent plate with two rounded arrow halves in the theme colour,
// the half under the pointer highlighted and the pressed half inverted. The control keeps its
// own behaviour; only its painting is replaced.
#include <windows.h>

#include <optional>

namespace skin {

// Skins the parent's direct "msctls_updown32" children that no skin holds yet.
void SkinUpDowns(int skinId, HWND parent);

LRESULT SkinUpDownProc(HWND window, UINT message, WPARAM wp, LPARAM lp);
LRESULT CALLBACK SkinUpDownProcEntry(HWND window, UINT message, WPARAM wp, LPARAM lp);

// 0 for the first half (up or left arrow), 1 for the second; the middle line belongs to the
// first. `position` is a client point packed as a mouse message's lParam.
int HitTestUpDown(int skinId, int index, LPARAM position);

// What a paint is told; what is left out comes from the record (Hover, Pressed, LastMousePos).
struct UpDownPaintOptions {
  std::optional<bool> Hot;
  std::optional<bool> Pressed;
  std::optional<LPARAM> Position;
};
void PaintUpDown(int skinId, int index, const UpDownPaintOptions& options = {});

}  // namespace skin
