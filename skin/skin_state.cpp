/*
 * Holds the process-wide skin settings at zero until SkinStartup starts GDI+, loads the window
 * icon and applies SetSkinDefaults.
 */
#include "skin/skin_state.h"

#include "graphics/gdiplus_startup.h"

namespace skin {

int SkinControlsEnabled = 0;
qm::Colour ThemeColour = 0;
int VeilAlpha = 0;
int TransparentControls = 0;
int TrackbarPlate = 0;
qm::Colour SkinBaseColour = 0;
qm::ByteBuffer SkinBackgroundPicture;
int SkinBackgroundMode = 0;
HICON SkinWindowIcon = nullptr;
ULONG_PTR GdiPlusToken = 0;
int StartupSizePending = 0;
int DialogFadeStarted = 0;

void SkinStartup() {
  GdiPlusToken = graphics::GdiPlusStart();
  HMODULE module = GetModuleHandleA(nullptr);
  SkinWindowIcon = LoadIconA(module, MAKEINTRESOURCEA(129));
  // Falls back to the named icon resource when the numbered one cannot be loaded.
  if (!SkinWindowIcon) SkinWindowIcon = LoadIconA(module, "DEFAULT_ICON");
  SetSkinDefaults();
}

void SetSkinDefaults() {
  // The start-up flags are reset as well, so a later call returns them to their first-window
  // state.
  StartupSizePending = 1;
  SkinControlsEnabled = 1;
  VeilAlpha = 160;
  ThemeColour = 0x00DDCA22;
  TrackbarPlate = 1;
  TransparentControls = 0;
  SkinBaseColour = 0;
  SkinBackgroundPicture = {};
  SkinBackgroundMode = 0;
  DialogFadeStarted = 0;
}

}  // namespace skin
