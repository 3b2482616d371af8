/*
 * Keeps the updater program as a resource of the running executable and writes it out as
 * Update.exe in the program folder.
 */
#include "app/update/updater_file.h"

#include <windows.h>

#include "forms/services.h"

namespace app {

std::span<const std::uint8_t> Updater() {
  HMODULE self = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(self, "UPDATER", MAKEINTRESOURCEA(10) /* RT_RCDATA */);
  if (!found) return {};
  HGLOBAL loaded = LoadResource(self, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  if (!data) return {};
  // The span points into the loaded module's image rather than a copy, and is valid while that
  // module stays loaded.
  return {static_cast<const std::uint8_t*>(data), SizeofResource(self, found)};
}

qm::Text UpdaterFilePath() { return forms::ProgramFolder() + "\\Update.exe"; }

bool WriteUpdaterFile() {
  auto bytes = Updater();
  if (bytes.empty()) return false;  // an empty "Update.exe" would only fail later
  return forms::WriteWholeFile(UpdaterFilePath(), qm::ByteBuffer(bytes.begin(), bytes.end()));
}

}  // namespace app
