#pragma once
// "Update.exe" beside the program: the updater that the program carries as data.
#include <cstdint>
#include <span>

#include "common/text.h"

namespace app {

// The carried updater's bytes (resource "UPDATER"); empty when the executable has none.
std::span<const std::uint8_t> Updater();

// The program's folder + "\Update.exe".
qm::Text UpdaterFilePath();

// Creates or truncates the updater file and writes the carried bytes; false on failure
// (nothing half-written is left behind).
bool WriteUpdaterFile();

}  // namespace app
