#pragma once
// The video window's player: an ActiveX host window of the Flash control. Where the real
// control is missing, our stand-in (standins/) is registered for its class id first.
#include <windows.h>

#include "common/text.h"

namespace app {

// Opens the video window (owned by the main window), or brings the open one forward, and
// leaves exactly one player there showing `url`.
void ShowMovie(const qm::Text& url);

// The player window in the open video window, or nullptr.
HWND VideoPlayerWindow();

}  // namespace app
