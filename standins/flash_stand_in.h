#pragma once
// A small in-process ActiveX control that answers for the Shockwave Flash class id where the
// real control is not installed. It takes "LoadMovie", "Movie", "AllowFullScreen" and "Play",
// shows the movie's address and offers to open it in the system browser.
#include <windows.h>

#include <string>

namespace standins {

// {D27CDB6E-AE6D-11CF-96B8-444553540000}
extern const CLSID kFlashClassId;

// Opens an address in the system browser (the application decides which addresses it opens).
using OpenAddress = void (*)(const char* address);

// Once per process: when the real control cannot be created, registers the stand-in's class
// object for the Flash class id (CoRegisterClassObject), so "AtlAxWin" hosts it. True when the
// class can be created afterwards. `open` serves the stand-in's open button.
bool EnsureFlashControl(OpenAddress open);
// True when the stand-in, not the real control, answers for the class id.
bool FlashStandInActive();

// The stand-in's state, as tests and the window show it.
struct FlashStandInState {
  std::string Movie;  // GBK
  bool Playing = false;
  bool AllowFullScreen = false;
};
// The state of the stand-in whose window is inside `host` (or is `host`); false when none.
bool FlashStandInStateOf(HWND host, FlashStandInState& state);
// The stand-in's open button inside `host`, or nullptr.
HWND FlashStandInOpenButton(HWND host);

}  // namespace standins
