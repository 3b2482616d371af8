#pragma once

namespace app {

// The program's start routine; returns the process exit code.
int ProgramStart();

}  // namespace app
