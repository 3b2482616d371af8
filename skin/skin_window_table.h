#pragma once
// The table of skinned top-level windows: a window's 1-based place in it is its skin id, and
// every skin id stored on a window or control stays equal to that place. Records never move
// in memory, but callers keep ids, not references, across anything that may add or remove one.
#include <windows.h>

#include <cstdint>

#include "skin/memory_dc_registry.h"
#include "skin/record_list.h"
#include "skin/skin_window_record.h"
#include "skin/window_props.h"

namespace skin {

extern OwnedList<SkinWindowRecord> SkinWindowTable;

// Skin id of the window, 0 when it has no record (and for the null window).
int FindSkinWindow(HWND window);
// Appends a completely built record, marks it ready and answers its skin id.
int AppendSkinWindow(SkinWindowRecord record);
// Drops the window's record with the GDI objects it owns, then rewrites the skin ids stored on
// every remaining window and control. An unknown window only has the ids rewritten.
void RemoveSkinWindow(HWND window);

// The record of a skin id read from outside; null for an id that names none.
SkinWindowRecord* SkinRecord(std::intptr_t skinId);
// The record of a skinned top-level window through its "Hw_lbID"; null when the id is stale or
// names another window's record.
SkinWindowRecord* SkinRecordOf(HWND window);

// A control's record, found through its "Hw_FuID" and "Hw_lbID" ("Kj_FuID" and "Kj_lbID" for
// the colour-keyed list); empty when either is stale or the record holds another window, so a
// family procedure passes the message on instead.
template <class T>
struct ControlRef {
  int SkinId = 0;
  int Index = 0;
  SkinWindowRecord* Owner = nullptr;
  T* Record = nullptr;
  explicit operator bool() const { return Record != nullptr; }
};

template <class T>
ControlRef<T> FindControlRecord(HWND control, RecordList<T> SkinWindowRecord::*list,
                                const char* skinIdProp = PropOwnerSkinId, const char* indexProp = PropListIndex) {
  ControlRef<T> ref;
  std::intptr_t id = GetSkinProp(control, skinIdProp);
  std::intptr_t index = GetSkinProp(control, indexProp);
  SkinWindowRecord* owner = SkinRecord(id);
  if (!owner || !control) return ref;
  T* record = (owner->*list).Find(index);
  if (!record || record->Window != control) return ref;
  ref.SkinId = static_cast<int>(id);
  ref.Index = static_cast<int>(index);
  ref.Owner = owner;
  ref.Record = record;
  return ref;
}

// The control of that kind and list index was painted hot last and the pointer has not left it.
inline bool HoldsHotMark(const SkinWindowRecord& owner, int kind, int index) {
  return owner.HotKind == kind && owner.PaintedHotIndex == index;
}
// A control's leave drops the hot mark only while it is still the control's own: the move into
// the control the pointer went to can come before this leave, and that control keeps its mark.
inline void DropHotMark(SkinWindowRecord& owner, int kind, int index) {
  if (HoldsHotMark(owner, kind, index)) owner.PaintedHotIndex = 0;
}

// Skin id of the nearest proper ancestor that is a skinned window (the window itself is not
// tested); 0 when there is none.
int FindSkinAncestor(HWND window);
// 1-based place of the window in the panels of that skinned window; 0 when absent.
int FindPanel(int skinId, HWND window);
// The nearest ancestor (parent first) that is a painted panel of that skinned window; 0 when
// the walk reaches `stop` or runs out of parents.
int FindPanelAncestor(int skinId, HWND window, HWND stop);

}  // namespace skin
