#pragma once
// The window properties through which the skin ties windows and controls to their records.
// Every name the engine stores lives here; values are 32-bit and no property is ever removed.
#include <windows.h>

#include <cstdint>

namespace skin {

// Skinned window, control or panel: the window procedure the skin replaced.
inline constexpr char PropPreviousProc[] = "Hw_hProc";
// Skinned top-level window: its skin id. Control or panel: its 1-based place in its list.
inline constexpr char PropListIndex[] = "Hw_lbID";
// Control or panel: the skin id of the skinned window that owns it.
inline constexpr char PropOwnerSkinId[] = "Hw_FuID";
// Colour-keyed control: its place in the colour-keyed list, its owner's skin id, its old procedure.
inline constexpr char PropKeyedIndex[] = "Kj_lbID";
inline constexpr char PropKeyedSkinId[] = "Kj_FuID";
inline constexpr char PropKeyedProc[] = "Kj_hProc";
// A control's text colour (COLORREF).
inline constexpr char PropTextColour[] = "Kj_Ztys";
// The brush returned for a control's WM_CTLCOLOR* and the background bitmap it was made from.
inline constexpr char PropBackgroundBrush[] = "Kj_dxjb";
inline constexpr char PropBackgroundBitmap[] = "Kj_wtjb";
// Panel: its nearest background-host ancestor.
inline constexpr char PropPanelHost[] = "Mb_zpf";
// 1 marks a window as a background host; its memory DC with the host's background.
inline constexpr char PropIsBackgroundHost[] = "Wxk_Zpf";
inline constexpr char PropHostBackgroundDc[] = "Wxk_Cj";
// Skinned window: the object the frame bitmap displaced from the frame DC, and that bitmap.
inline constexpr char PropFrameOldObject[] = "Ck_Ycjdx";
inline constexpr char PropFrameBitmap[] = "Ck_wtjbdx";

inline std::intptr_t GetSkinProp(HWND window, const char* name) {
  return reinterpret_cast<std::intptr_t>(GetPropA(window, name));
}
inline void SetSkinProp(HWND window, const char* name, std::intptr_t value) {
  SetPropA(window, name, reinterpret_cast<HANDLE>(value));
}
template <class Handle>
Handle GetSkinPropHandle(HWND window, const char* name) {
  return reinterpret_cast<Handle>(GetPropA(window, name));
}

// Passes a message to the procedure in "Hw_hProc" (DefWindowProcA when there is none).
LRESULT PassToPreviousProc(HWND window, UINT message, WPARAM wp, LPARAM lp);

}  // namespace skin
