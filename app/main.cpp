/*
 * Process entry point: hands control to ProgramStart and returns its exit code.
 */
#include <windows.h>

#include "app/program_start.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return app::ProgramStart(); }
