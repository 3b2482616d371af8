/*
 * Picks the host the update check contacts, letting an environment variable override it.
 */
#include "app/server_address.h"

#include <windows.h>

namespace app {

qm::Text MakerServer() {
  char value[512];
  DWORD n = GetEnvironmentVariableA("QUILLMAR_SERVER", value, sizeof value);
  if (n > 0 && n < sizeof value) return qm::Text(value, n);
  return "www.quillmar.com";
}

}  // namespace app
