#include "skin/skin_window_table.h"

namespace skin {

qm::Array<SkinWindowRecord> SkinWindowTable;
qm::Array<MemoryDcEntry> MemoryDcRegistry;

int FindSkinWindow(HWND window) {
  if (!window) return 0;
  for (std::size_t i = 1; i <= SkinWindowTable.Count(); ++i)
    if (SkinWindowTable[i].Window == window) return static_cast<int>(i);
  return 0;
}

int FindSkinAncestor(HWND window) {
  for (HWND w = window; w; w = GetParent(w))
    if (int id = FindSkinWindow(w)) return id;
  return 0;
}

void RemoveSkinWindow(HWND window) {
  if (int id = FindSkinWindow(window)) SkinWindowTable.Remove(static_cast<std::size_t>(id));
  for (std::size_t j = 1; j <= SkinWindowTable.Count(); ++j) {
    HWND w = SkinWindowTable[j].Window;
    if (IsWindow(w)) SetPropA(w, "Hw_lbID", reinterpret_cast<HANDLE>(static_cast<INT_PTR>(j)));
  }
}

}  // namespace skin
