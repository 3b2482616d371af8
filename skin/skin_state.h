#pragma once
// Process-wide skin settings read by every painter, and the start-up that sets their defaults.
#include <windows.h>

#include "common/colour.h"
#include "common/text.h"

namespace skin {

extern int SkinControlsEnabled;
extern qm::Colour ThemeColour;
extern int VeilAlpha;
extern int TransparentControls;
extern int TrackbarPlate;
extern qm::Colour SkinBaseColour;
extern qm::ByteBuffer SkinBackgroundPicture;
extern int SkinBackgroundMode;
extern HICON SkinWindowIcon;
extern ULONG_PTR GdiPlusToken;
extern int StartupSizePending;
// A skinned dialog has started its fade-in (one flag for all dialogs).
extern int DialogFadeStarted;

// Starts GDI+ and sets the skin defaults; once, before the first window opens.
void SkinStartup();
// The settings above as SkinStartup leaves them (GDI+ and the icon aside).
void SetSkinDefaults();

}  // namespace skin
