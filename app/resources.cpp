/*
 * Copies one RCDATA resource of the running program's own image into a byte buffer. The buffer is
 * empty when the resource is missing, cannot be loaded or has no bytes.
 */
#include "app/resources.h"

#include <windows.h>

namespace app {

qm::ByteBuffer ResourceBytes(int id) {
  HMODULE module = GetModuleHandleA(nullptr);
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(10));  // RT_RCDATA
  if (!found) return {};
  HGLOBAL loaded = LoadResource(module, found);
  const void* data = loaded ? LockResource(loaded) : nullptr;
  DWORD size = SizeofResource(module, found);
  if (!data || size == 0) return {};
  auto* bytes = static_cast<const std::uint8_t*>(data);
  return qm::ByteBuffer(bytes, bytes + size);
}

}  // namespace app
