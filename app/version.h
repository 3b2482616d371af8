#pragma once
// The program's version, read by the C++ sources, the executable's version resource and the
// updater (which installs only a release newer than this). Plain macros: resource scripts
// include this file too.
#define QM_VERSION_MAJOR 1
#define QM_VERSION_MINOR 5
#define QM_VERSION_TEXT "1.5"
