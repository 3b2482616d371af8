#include "graphics/flat_api.h"
#include "graphics/font_collection.h"
#include "graphics/font_family.h"

namespace graphics {

namespace {
// The collection to ask: the held one, or for an empty object the installed fonts (GDI+'s own
// collection, never deleted). Null, with the status recorded, when GDI+ cannot give it.
Gdiplus::GpFontCollection* CollectionToAsk(Gdiplus::GpFontCollection* held) {
  if (held) return held;
  Gdiplus::GpFontCollection* installed = nullptr;
  if (!Record(flat::GdipNewInstalledFontCollection(&installed))) return nullptr;
  return installed;
}
}  // namespace

int FontCollection::GetFamilyCount() const {
  auto* collection = CollectionToAsk(As<Gdiplus::GpFontCollection>());
  if (!collection) return 0;
  INT count = 0;
  Record(flat::GdipGetFontCollectionFamilyCount(collection, &count));
  return count;
}

int FontCollection::GetFamilies(int numSought, std::vector<FontFamily>& families) const {
  if (numSought < 1) {
    RefuseInvalid();
    return 0;
  }
  auto* collection = CollectionToAsk(As<Gdiplus::GpFontCollection>());
  if (!collection) return 0;
  std::vector<Gdiplus::GpFontFamily*> list(static_cast<size_t>(numSought), nullptr);
  families.clear();
  families.resize(static_cast<size_t>(numSought));
  INT found = 0;
  auto status = flat::GdipGetFontCollectionFamilyList(collection, numSought, list.data(), &found);
  if (!Record(status)) return 0;
  // The listed families belong to the collection; each element gets a reference of its own,
  // which its destructor gives back.
  for (INT i = 0; i < found && i < numSought; ++i) {
    Gdiplus::GpFontFamily* own = nullptr;
    auto cloned = flat::GdipCloneFontFamily(list[i], &own);
    StoreInto(families[static_cast<size_t>(i)], cloned, own);
  }
  Record(status);
  return found;
}

}  // namespace graphics
