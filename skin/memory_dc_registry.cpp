/*
 * Lists memory DCs with the bitmap selected into each and the object it displaced, so a DC can
 * later be taken apart in order.
 */
#include "skin/memory_dc_registry.h"

namespace skin {

qm::Array<MemoryDcEntry> MemoryDcRegistry;

namespace {
// Positions count from 1, so 0 can mean the DC is not listed.
std::size_t IndexOf(HDC dc) {
  for (std::size_t i = 1; i <= MemoryDcRegistry.Count(); ++i)
    if (MemoryDcRegistry[i].Dc == dc) return i;
  return 0;
}
}  // namespace

void RegisterMemoryDc(HDC dc, HBITMAP bitmap, HGDIOBJ oldObject) {
  if (!dc) return;
  // A DC registered again keeps its one entry, with the bitmap and displaced object replaced.
  if (std::size_t i = IndexOf(dc)) {
    MemoryDcRegistry[i].Bitmap = bitmap;
    MemoryDcRegistry[i].OldObject = oldObject;
    return;
  }
  MemoryDcRegistry.Append({dc, bitmap, oldObject});
}

bool ReleaseMemoryDc(HDC dc) {
  if (!dc) return false;
  std::size_t i = IndexOf(dc);
  if (!i) return false;
  // Copied out before the entry is removed from the list.
  MemoryDcEntry entry = MemoryDcRegistry[i];
  MemoryDcRegistry.Remove(i);
  // The displaced object goes back in, so the bitmap is free to delete.
  if (entry.OldObject) SelectObject(dc, entry.OldObject);
  if (entry.Bitmap) DeleteObject(entry.Bitmap);
  DeleteDC(dc);
  return true;
}

}  // namespace skin
