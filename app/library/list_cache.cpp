#include "app/library/list_cache.h"

#include <windows.h>

#include "app/library/rc4.h"
#include "forms/services.h"

namespace app {

Text ListCacheFolder() { return forms::ProgramFolder() + "\\date"; }

ListTexts ReadListCache(const Text& folder) {
  ListTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    auto bytes = forms::ReadWholeFile(folder + "\\" + Text(kListCacheFiles[i]));
    if (!bytes) continue;
    std::string_view data(reinterpret_cast<const char*>(bytes->data()), bytes->size());
    texts[i] = qm::TextFromBytes(Rc4(data, kListCacheKey));
  }
  return texts;
}

bool WriteListCache(const Text& folder, const ListTexts& texts) {
  CreateDirectoryA(folder.c_str(), nullptr);  // gone since start: make it again
  auto path = [&](std::size_t i) { return folder + "\\" + Text(kListCacheFiles[i]); };
  bool written = true;
  for (std::size_t i = 0; i < texts.size() && written; ++i)
    written = forms::WriteWholeFile(path(i) + ".tmp", Rc4(texts[i], kListCacheKey));
  if (!written) {
    // The old copies stay, all four from one download.
    for (std::size_t i = 0; i < texts.size(); ++i) DeleteFileA((path(i) + ".tmp").c_str());
    return false;
  }
  bool replaced = true;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (MoveFileExA((path(i) + ".tmp").c_str(), path(i).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
      continue;
    DeleteFileA((path(i) + ".tmp").c_str());
    replaced = false;
  }
  if (!replaced) {
    // Lists from two downloads must never be read together: with the copies gone (one missing
    // is enough, should another refuse to go), the next start downloads all four.
    for (std::size_t i = 0; i < texts.size(); ++i) DeleteFileA(path(i).c_str());
  }
  return replaced;
}

}  // namespace app
