#pragma once
// GDI+ start and end for the whole process.
#include <windows.h>

#include <cstdint>
#include <optional>

namespace graphics {

// The token of the most recent GdiPlusStart (0 after ShutdownGdiPlus without a token).
extern ULONG_PTR LastGdiPlusToken;

// Starts GDI+ (version 1 unless given, background thread and external codecs on). Returns the
// token of this start, which LastGdiPlusToken also keeps; 0 when start-up failed. The status is
// not recorded.
ULONG_PTR GdiPlusStart(std::optional<std::uint32_t> version = std::nullopt);

// Ends one start of GDI+. Without a token: the token of the last start, which is then
// forgotten. A token of 0, or one whose starts have all been ended, changes nothing, so a
// second shutdown with the same token is harmless. No wrapper object may be used after the
// last start has ended.
void ShutdownGdiPlus(std::optional<ULONG_PTR> token = std::nullopt);

// Starts not yet ended (read by tests).
int LiveGdiPlusStarts();

}  // namespace graphics
