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
  bool ok = true;
  std::array<bool, 4> written{};
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Text temp = folder + "\\" + Text(kListCacheFiles[i]) + ".tmp";
    written[i] = forms::WriteWholeFile(temp, Rc4(texts[i], kListCacheKey));
    if (!written[i]) {
      DeleteFileA(temp.c_str());
      ok = false;
    }
  }
  // Only whole new copies replace the old ones.
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (!written[i]) continue;
    const Text path = folder + "\\" + Text(kListCacheFiles[i]);
    const Text temp = path + ".tmp";
    if (!MoveFileExA(temp.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
      DeleteFileA(temp.c_str());
      ok = false;
    }
  }
  return ok;
}

}  // namespace app
