#pragma once

namespace app {

// The program's start routine; returns the process exit code.
int ProgramStart();

// Creates the process-wide objects; once, before any window exists.
void ConstructGlobals();

// The end-of-program routine: releases the process-wide objects after the last window.
void GlobalTeardown();

}  // namespace app
