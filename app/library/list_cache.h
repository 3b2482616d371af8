#pragma once
// The encrypted local copy of the four lists in the folder "date" beside the program: each
// file is the list text's bytes RC4-encrypted with the key "tarnwick", nothing else.
#include <array>
#include <string_view>

#include "app/library/list_formats.h"

namespace app {

inline constexpr std::string_view kListCacheKey = "tarnwick";
// File names in ListIndex order.
inline constexpr std::array<std::string_view, 4> kListCacheFiles = {"toolfolder.bak", "Videosfolder.bak",
                                                                    "tools.bak", "video.bak"};

// The program's folder + "\date".
Text ListCacheFolder();

// The four texts decrypted, each up to its first zero byte; a missing or unreadable file
// gives the empty text.
ListTexts ReadListCache(const Text& folder);

// Writes all four files; each goes to a temporary name first, and only when all four were
// written do they replace the old files, so a crash never leaves a half-written copy. False
// when any file could not be written (the old copies then stay) or replaced (every copy is
// then removed, so the next start downloads instead of reading lists of two downloads).
bool WriteListCache(const Text& folder, const ListTexts& texts);

}  // namespace app
