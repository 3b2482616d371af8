#include "graphics/gdiplus_startup.h"

#include <map>

#include "graphics/flat_api.h"

namespace graphics {

ULONG_PTR LastGdiPlusToken = 0;

namespace {
// Starts not yet ended: our token of each start and the token GDI+ gave it. GDI+ may give
// every start the same token (Wine does), so each start gets a token of its own, and a
// second shutdown with it finds nothing to end.
std::map<ULONG_PTR, ULONG_PTR> openStarts;
ULONG_PTR lastToken = 0;
}  // namespace

ULONG_PTR GdiPlusStart(std::optional<std::uint32_t> version) {
  Gdiplus::GdiplusStartupInput input;
  input.GdiplusVersion = version.value_or(1);
  input.DebugEventCallback = nullptr;
  input.SuppressBackgroundThread = FALSE;
  input.SuppressExternalCodecs = FALSE;
  ULONG_PTR native = 0;
  ULONG_PTR token = 0;
  if (Gdiplus::GdiplusStartup(&native, &input, nullptr) == Gdiplus::Ok) {
    token = ++lastToken;
    openStarts[token] = native;
  }
  LastGdiPlusToken = token;
  return token;
}

void ShutdownGdiPlus(std::optional<ULONG_PTR> token) {
  ULONG_PTR t = token ? *token : std::exchange(LastGdiPlusToken, 0);
  auto open = openStarts.find(t);
  if (t == 0 || open == openStarts.end()) return;
  ULONG_PTR native = open->second;
  openStarts.erase(open);
  Gdiplus::GdiplusShutdown(native);
}

int LiveGdiPlusStarts() { return static_cast<int>(openStarts.size()); }

}  // namespace graphics
