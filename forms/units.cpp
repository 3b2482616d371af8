/*
 * Builds each kind of unit on a Win32 child control and turns the control's notifications into the
 * runtime's events. A unit's Create makes its window through CreateChild and hands it to Adopt,
 * which tags the window with the unit pointer, sets the shared font and, when left-button events
 * are bound, installs a subclass. Every event ends in Raise, which calls the handlers bound in the
 * unit's definition. Pages walks the form's unit list to show one page's units, while FileDialog
 * and PopupMenu never call Adopt and keep no window of their own.
 */
#include "forms/units.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "forms/form.h"
#include "forms/runtime.h"
#include "forms/runtime_internal.h"

namespace forms {
namespace {

// Name of the window property that holds the Unit pointer; Adopt sets it and UnitOfWindow reads it
// back.
constexpr char kUnitProp[] = "QmUnit";
// Posted to a combo box to deliver a scheduled ItemChosen; it lies in the WM_APP range, so it
// cannot clash with the control's own messages.
constexpr UINT kComboChosen = WM_APP + 0x51;

// Creates a visible child with the caption and rectangle from the definition, passing the control
// id in the menu parameter as child windows take it. extraHeight grows only the window, which the
// combo box uses to give its dropped list room.
HWND CreateChild(const UnitDef& def, HWND parent, int id, const char* cls, DWORD style, DWORD exStyle = 0,
                 int extraHeight = 0) {
  return CreateWindowExA(exStyle, cls, def.caption.c_str(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | style, def.x,
                         def.y, def.width, def.height + extraHeight, parent,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleA(nullptr), nullptr);
}

// Mouse-button events for units that are standard controls.
LRESULT CALLBACK MouseSubclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  auto* unit = reinterpret_cast<Unit*>(ref);
  if (msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP) {
    // The control handles the click first, such as pressing the button or taking focus, and only
    // then do the handlers see it.
    LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
    Event e;
    e.kind = msg == WM_LBUTTONDOWN ? EventKind::LeftDown : EventKind::LeftUp;
    // Cast through short so that positions left of or above the control, which arrive while the
    // mouse is captured, stay negative.
    e.x = static_cast<short>(LOWORD(lp));
    e.y = static_cast<short>(HIWORD(lp));
    unit->Raise(e);
    return r;
  }
  // The choice scheduled by ComboBox::OnCommand arrives here, and the 0xFFFF code tells OnCommand
  // to raise it rather than schedule it again. Only combo boxes post this message, so the cast
  // holds.
  if (msg == kComboChosen) {
    auto* combo = static_cast<ComboBox*>(unit);
    combo->OnCommand(0xFFFF);
    return 0;
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

// True when any binding wants a left-button event, and only then does Adopt subclass the control.
bool WantsMouseEvents(const UnitDef& def) {
  for (auto& b : def.events)
    if (b.kind == EventKind::LeftDown || b.kind == EventKind::LeftUp) return true;
  return false;
}

}  // namespace

// Made on the first call and kept in a function-local static, so every unit shares one font; the
// negative height asks for a character height of 12 pixels.
HFONT DefaultUnitFont() {
  static HFONT font = CreateFontA(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, "宋体");
  return font;
}

// Null for a null window and for any window that never went through Adopt, since such a window has
// no property.
Unit* UnitOfWindow(HWND hwnd) { return hwnd ? static_cast<Unit*>(GetPropA(hwnd, kUnitProp)) : nullptr; }

void PaintParentBackground(HWND child, HDC dc) {
  HWND parent = GetParent(child);
  if (!parent) return;
  POINT origin{0, 0};
  // Shifts the DC so the parent paints in its own coordinates. For a child at (30, 40) in the
  // parent, the viewport moves by (-30, -40), so the parent's point (30, 40) lands on the child's
  // (0, 0). The parent erases and then prints its client area into the same DC, and the old origin
  // is put back afterwards.
  MapWindowPoints(child, parent, &origin, 1);
  POINT old;
  OffsetViewportOrgEx(dc, -origin.x, -origin.y, &old);
  SendMessageA(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SendMessageA(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT);
  SetViewportOrgEx(dc, old.x, old.y, nullptr);
}

// ---- Unit ----

void Unit::Adopt(HWND hwnd, int id) {
  // The handle and id are stored even when creation failed, so hwnd_ stays null and every method
  // guarded by it does nothing.
  hwnd_ = hwnd;
  id_ = id;
  if (!hwnd_) return;
  SetPropA(hwnd_, kUnitProp, this);
  SendMessageA(hwnd_, WM_SETFONT, reinterpret_cast<WPARAM>(DefaultUnitFont()), FALSE);
  // A unit with no mouse bindings keeps the control's own procedure untouched.
  if (WantsMouseEvents(def_)) SetWindowSubclass(hwnd_, MouseSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
}

Text Unit::GetText() const {
  if (!hwnd_) return {};
  int n = GetWindowTextLengthA(hwnd_);
  // n + 2 leaves room for the terminator. GetWindowTextA is told n + 1, and its returned count
  // sets the length, so a text that shrank between the two calls still comes back whole and a
  // failure gives an empty text.
  std::vector<char> buffer(static_cast<size_t>(n) + 2);
  int got = GetWindowTextA(hwnd_, buffer.data(), n + 1);
  return Text(buffer.data(), got > 0 ? static_cast<size_t>(got) : 0);
}

void Unit::SetText(const Text& text) {
  if (hwnd_) SetWindowTextA(hwnd_, text.c_str());
}

bool Unit::Visible() const { return hwnd_ && (GetWindowLongA(hwnd_, GWL_STYLE) & WS_VISIBLE); }
void Unit::SetVisible(bool visible) {
  // SW_SHOWNA shows the unit without activating it.
  if (hwnd_) ShowWindow(hwnd_, visible ? SW_SHOWNA : SW_HIDE);
}
bool Unit::Enabled() const { return hwnd_ && IsWindowEnabled(hwnd_); }
void Unit::SetEnabled(bool enabled) {
  if (hwnd_) EnableWindow(hwnd_, enabled);
}

RECT Unit::Bounds() const {
  RECT r{};
  if (!hwnd_) return r;
  GetWindowRect(hwnd_, &r);
  // GetWindowRect gives screen coordinates, and mapping the two corner points into the parent
  // gives the rectangle the unit occupies there.
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd_), reinterpret_cast<POINT*>(&r), 2);
  return r;
}

void Unit::Redraw() {
  if (hwnd_) RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void Unit::Raise(const Event& event) {
  // Handlers may destroy the form: take what to call first.
  std::vector<Handler> handlers;
  // A binding with item < 0 fires for any index; otherwise it fires only for its own, so a binding
  // with item 2 reacts only when event.index is 2. Bindings without a handler are skipped.
  for (auto& b : def_.events)
    if (b.kind == event.kind && (b.item < 0 || b.item == event.index) && b.handler) handlers.push_back(b.handler);
  for (auto& h : handlers) h(event);
}

// ---- EditBox ----

void EditBox::Create(HWND parent, int id) {
  // Single-line when the definition is 30 pixels high or less, so a 24-pixel box gets
  // ES_AUTOHSCROLL only.
  DWORD style = WS_TABSTOP | ES_LEFT;
  // Multi-line boxes do not wrap: the system edit control re-wraps long lines in time that grows
  // with the square of their length, and encoded texts are one long line.
  style |= Multiline() ? ES_MULTILINE | ES_AUTOVSCROLL | ES_AUTOHSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_HSCROLL
                       : ES_AUTOHSCROLL;
  Adopt(CreateChild(def_, parent, id, "EDIT", style, WS_EX_CLIENTEDGE), id);
  SendMessageA(hwnd_, EM_SETLIMITTEXT, 0, 0);  // no 32K limit
}

void EditBox::SetReadOnly(bool readOnly) { SendMessageA(hwnd_, EM_SETREADONLY, readOnly, 0); }

void EditBox::ReplaceSelection(const Text& text) {
  // FALSE marks the replacement as not undoable; the text lands at the caret and replaces any
  // selection.
  SendMessageA(hwnd_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

// ---- Button, CheckBox ----

void Button::Create(HWND parent, int id) {
  Adopt(CreateChild(def_, parent, id, "BUTTON", WS_TABSTOP | BS_PUSHBUTTON), id);
}

void Button::OnCommand(WORD code) {
  // BN_CLICKED is the only code that raises an event, and all others are ignored.
  if (code == BN_CLICKED) Raise({EventKind::Click});
}

void CheckBox::Create(HWND parent, int id) {
  // BS_AUTOCHECKBOX flips the check itself on a click, so Click handlers read the new state
  // through Checked().
  Adopt(CreateChild(def_, parent, id, "BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX), id);
}

void CheckBox::OnCommand(WORD code) {
  if (code == BN_CLICKED) Raise({EventKind::Click});
}

bool CheckBox::Checked() const { return SendMessageA(hwnd_, BM_GETCHECK, 0, 0) == BST_CHECKED; }
void CheckBox::SetChecked(bool checked) {
  SendMessageA(hwnd_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

// ---- ComboBox ----
// "Item chosen" fires once per choice, also for the same item again. Systems differ in the
// order of CBN_SELCHANGE, CBN_SELENDOK and CBN_CLOSEUP, so a choice only schedules the event
// and the burst of notifications collapses into one.

void ComboBox::Create(HWND parent, int id) {
  // The 200 extra pixels are for the dropped list, since a combo box's window height includes it.
  Adopt(CreateChild(def_, parent, id, "COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 200), id);
  // Subclassed always, not only for mouse bindings, because the posted kComboChosen message is
  // handled in MouseSubclass. With the same callback and id as in Adopt, a second call only sets
  // the same reference data again.
  SetWindowSubclass(hwnd_, MouseSubclass, 1, reinterpret_cast<DWORD_PTR>(this));
  // Items from the definition are appended in order with data 0, and without CBS_SORT each index
  // matches its place in the definition.
  for (auto& item : def_.items) AddItem(item);
}

// Traced: opening the list sets dropped_, so moving through it with the keys (CBN_SELCHANGE)
// schedules nothing. Choosing sends CBN_SELENDOK, which sets pending_ and posts kComboChosen once,
// and any CBN_SELCHANGE after that sees pending_ and posts nothing more. With the list closed, an
// arrow key's CBN_SELCHANGE schedules directly. When the post arrives, pending_ clears and
// ItemChosen carries the selection current at that moment.
void ComboBox::OnCommand(WORD code) {
  switch (code) {
    case CBN_DROPDOWN: dropped_ = true; break;
    case CBN_CLOSEUP: dropped_ = false; break;
    case CBN_SELCHANGE:
      if (dropped_) break;
      [[fallthrough]];
    case CBN_SELENDOK:
      if (!pending_) {
        pending_ = true;
        PostMessageA(hwnd_, kComboChosen, 0, 0);
      }
      break;
    case 0xFFFF: {  // the scheduled event
      pending_ = false;
      Event e{EventKind::ItemChosen};
      e.index = Current();
      Raise(e);
      break;
    }
  }
}

int ComboBox::AddItem(const Text& text, LPARAM data) {
  // CB_ADDSTRING gives the new index, or a negative error code, in which case no data is set and
  // the negative value is returned.
  auto index = static_cast<int>(SendMessageA(hwnd_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
  if (index >= 0) SendMessageA(hwnd_, CB_SETITEMDATA, index, data);
  return index;
}
int ComboBox::Count() const { return static_cast<int>(SendMessageA(hwnd_, CB_GETCOUNT, 0, 0)); }
int ComboBox::Current() const { return static_cast<int>(SendMessageA(hwnd_, CB_GETCURSEL, 0, 0)); }
void ComboBox::SetCurrent(int index) { SendMessageA(hwnd_, CB_SETCURSEL, index, 0); }
Text ComboBox::ItemText(int index) const {
  // CB_GETLBTEXTLEN is negative for an index out of range, which gives an empty text; the buffer
  // adds one byte for the terminator.
  auto n = SendMessageA(hwnd_, CB_GETLBTEXTLEN, index, 0);
  if (n < 0) return {};
  std::vector<char> buffer(static_cast<size_t>(n) + 1);
  SendMessageA(hwnd_, CB_GETLBTEXT, index, reinterpret_cast<LPARAM>(buffer.data()));
  return Text(buffer.data());
}
void ComboBox::Clear() { SendMessageA(hwnd_, CB_RESETCONTENT, 0, 0); }

// ---- Label ----

void Label::Create(HWND parent, int id) {
  Adopt(CreateChild(def_, parent, id, "STATIC", SS_LEFT | SS_NOPREFIX), id);
  // Id 2 keeps this subclass apart from the mouse subclass (id 1) that Adopt may already have
  // installed, so both run.
  SetWindowSubclass(hwnd_, Subclass, 2, reinterpret_cast<DWORD_PTR>(this));
}

void Label::SetTextColour(COLORREF colour) {
  // The colour takes effect only in the subclass's paint path, so the label must be repainted.
  colour_ = colour;
  InvalidateRect(hwnd_, nullptr, TRUE);
}

LRESULT CALLBACK Label::Subclass(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, UINT_PTR, DWORD_PTR ref) {
  auto* label = reinterpret_cast<Label*>(ref);
  switch (msg) {
    // Reports the background as erased so nothing gets filled; the paint step draws the parent's
    // background instead, which makes the label look transparent.
    case WM_ERASEBKGND: return 1;
    case WM_SETTEXT: {
      // Once the control has stored the text, the whole label is invalidated so the repaint draws
      // the parent background over the old text.
      LRESULT r = DefSubclassProc(hwnd, msg, wp, lp);
      InvalidateRect(hwnd, nullptr, TRUE);
      return r;
    }
    case WM_PRINTCLIENT:
    case WM_PAINT: {
      PAINTSTRUCT ps{};
      // WM_PRINTCLIENT passes the target DC in wParam, so the label can also be drawn into another
      // DC; only WM_PAINT begins and ends a paint cycle.
      HDC dc = msg == WM_PAINT ? BeginPaint(hwnd, &ps) : reinterpret_cast<HDC>(wp);
      RECT r;
      GetClientRect(hwnd, &r);
      PaintParentBackground(hwnd, dc);
      Text text = label->GetText();
      HGDIOBJ oldFont = SelectObject(dc, DefaultUnitFont());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, label->colour_);
      // Words wrap inside the client rectangle and '&' is drawn as it stands; the old font is
      // selected back afterwards.
      DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_LEFT | DT_TOP | DT_WORDBREAK | DT_NOPREFIX);
      SelectObject(dc, oldFont);
      if (msg == WM_PAINT) EndPaint(hwnd, &ps);
      return 0;
    }
  }
  return DefSubclassProc(hwnd, msg, wp, lp);
}

// ---- Pages ----

const char internal::kPagesClass[] = "QmPages";

void Pages::Create(HWND parent, int id) {
  // A PageControl is a tab control with one tab per item, in definition order; the other kind is a
  // container of the QmPages class with no tabs of its own.
  if (def_.kind == UnitKind::PageControl) {
    Adopt(CreateChild(def_, parent, id, WC_TABCONTROLA, WS_CLIPCHILDREN | WS_TABSTOP), id);
    for (size_t i = 0; i < def_.items.size(); ++i) {
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = const_cast<char*>(def_.items[i].c_str());
      SendMessageA(hwnd_, TCM_INSERTITEMA, i, reinterpret_cast<LPARAM>(&item));
    }
  } else {
    Adopt(CreateChild(def_, parent, id, internal::kPagesClass, WS_CLIPCHILDREN), id);
  }
  ForwardChildMessages(hwnd_);
}

LRESULT Pages::OnNotify(NMHDR* header) {
  // TCN_SELCHANGE is a negative constant, hence the cast before comparing it with the unsigned
  // code.
  if (header->code == static_cast<UINT>(TCN_SELCHANGE)) {
    // The new tab's index is read back, its units are shown, and SelectionChanged carries that
    // index.
    ShowPage(static_cast<int>(SendMessageA(hwnd_, TCM_GETCURSEL, 0, 0)));
    Event e{EventKind::SelectionChanged};
    e.index = current_;
    Raise(e);
  }
  return 0;
}

void Pages::SetCurrent(int page) {
  // Pages out of range, including -1, are ignored; the range is the number of items in the
  // definition.
  if (page < 0 || page >= PageCount()) return;
  // TCM_SETCURSEL sends no TCN_SELCHANGE, and this method raises nothing itself, so a change made
  // in code raises no SelectionChanged.
  if (def_.kind == UnitKind::PageControl) SendMessageA(hwnd_, TCM_SETCURSEL, page, 0);
  ShowPage(page);
}

void Pages::ShowPage(int page) {
  current_ = page;
  // The switch reaches the screen in one step: while the units change their visibility the
  // container draws nothing (skinned panels paint at once when shown), then it and everything
  // in it repaint before the next message. The default procedure's redraw flag is used
  // directly: a tab control keeps WM_SETREDRAW for itself and would let its children draw.
  const bool held = IsWindowVisible(hwnd_) != FALSE;
  // A hidden container has nothing on screen, so it skips both the hold and the final redraw.
  if (held) DefWindowProcA(hwnd_, WM_SETREDRAW, FALSE, 0);
  // The old page hides first, so that focus on it leaves it before the new page shows.
  for (auto& u : form_.Units())
    if (u->Def().parent == def_.name && u->Def().page != page) u->SetVisible(false);
  // Units belong to this container through their definition's parent name, and units of other
  // containers are left as they are.
  for (auto& u : form_.Units())
    if (u->Def().parent == def_.name && u->Def().page == page) u->SetVisible(true);
  if (held) {
    DefWindowProcA(hwnd_, WM_SETREDRAW, TRUE, 0);
    // RDW_UPDATENOW paints before returning and RDW_FRAME includes the control's frame, so the new
    // page appears in one step.
    RedrawWindow(hwnd_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  }
}

// ---- TreeBox ----

void TreeBox::Create(HWND parent, int id) {
  Adopt(CreateChild(def_, parent, id, WC_TREEVIEWA,
                    WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                    WS_EX_CLIENTEDGE),
        id);
  // levels holds the last item added at each depth, so an item's parent is the last one a level
  // above it. For levels 0, 1, 2, 1, 0 on items A to E: A goes to the root, B under A, C under B,
  // D under A (levels cut back to [A]), and E to the root. A negative level counts as 0, and a
  // level more than one deeper than the last is clamped, so level 5 right after a level-0 item
  // becomes level 1.
  std::vector<HTREEITEM> levels;
  for (auto& item : def_.tree) {
    auto level = static_cast<size_t>(item.level < 0 ? 0 : item.level);
    if (level > levels.size()) level = levels.size();
    HTREEITEM parentItem = level == 0 ? TVI_ROOT : levels[level - 1];
    // A failed insert stores null here, and AddItem turns a null parent into TVI_ROOT, so that
    // item's children go to the root.
    HTREEITEM added = AddItem(parentItem, item.text, item.image, item.selectedImage, item.data);
    levels.resize(level);
    levels.push_back(added);
  }
}

LRESULT TreeBox::OnNotify(NMHDR* header) {
  // Both the ANSI and the wide code are accepted. The event carries no index, so handlers ask
  // Selected().
  if (header->code == TVN_SELCHANGEDA || header->code == TVN_SELCHANGEDW) Raise({EventKind::SelectionChanged});
  return 0;
}

void TreeBox::SetImageList(HIMAGELIST images) {
  SendMessageA(hwnd_, TVM_SETIMAGELIST, TVSIL_NORMAL, reinterpret_cast<LPARAM>(images));
}

HTREEITEM TreeBox::AddItem(HTREEITEM parent, const Text& text, int image, int selectedImage, std::uint32_t data) {
  TVINSERTSTRUCTA ins{};
  ins.hParent = parent ? parent : TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT | TVIF_PARAM;
  ins.item.pszText = const_cast<char*>(text.c_str());
  ins.item.lParam = static_cast<LPARAM>(data);
  // A negative image leaves both image fields out, and a negative selectedImage reuses image, so
  // (3, -1) shows image 3 whether selected or not.
  if (image >= 0) {
    ins.item.mask |= TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    ins.item.iImage = image;
    ins.item.iSelectedImage = selectedImage >= 0 ? selectedImage : image;
  }
  // The new item's handle, or null when the insert fails.
  return reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
}

void TreeBox::Expand(HTREEITEM item, bool expand) {
  SendMessageA(hwnd_, TVM_EXPAND, expand ? TVE_EXPAND : TVE_COLLAPSE, reinterpret_cast<LPARAM>(item));
}
// Deleting TVI_ROOT removes every item.
void TreeBox::Clear() { SendMessageA(hwnd_, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT)); }
int TreeBox::Count() const { return static_cast<int>(SendMessageA(hwnd_, TVM_GETCOUNT, 0, 0)); }
HTREEITEM TreeBox::Selected() const {
  return reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_CARET, 0));
}
void TreeBox::Select(HTREEITEM item) {
  SendMessageA(hwnd_, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
}
// Root, Child and Next give null when there is no such item, which ends a walk over the tree.
HTREEITEM TreeBox::Root() const {
  return reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_ROOT, 0));
}
HTREEITEM TreeBox::Child(HTREEITEM item) const {
  return reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(item)));
}
HTREEITEM TreeBox::Next(HTREEITEM item) const {
  return reinterpret_cast<HTREEITEM>(SendMessageA(hwnd_, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(item)));
}

std::uint32_t TreeBox::ItemData(HTREEITEM item) const {
  TVITEMA tv{};
  tv.mask = TVIF_PARAM | TVIF_HANDLE;
  tv.hItem = item;
  // Gives 0 for a null item or a failed query, the same as an item stored with data 0.
  if (!item || !SendMessageA(hwnd_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return 0;
  return static_cast<std::uint32_t>(tv.lParam);
}

Text TreeBox::ItemText(HTREEITEM item) const {
  // The text is read into a 1024-byte buffer that the zero fill keeps terminated; a null item or a
  // failed query gives an empty text.
  char buffer[1024] = {};
  TVITEMA tv{};
  tv.mask = TVIF_TEXT | TVIF_HANDLE;
  tv.hItem = item;
  tv.pszText = buffer;
  tv.cchTextMax = sizeof buffer;
  if (!item || !SendMessageA(hwnd_, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&tv))) return {};
  return Text(buffer);
}

// ---- ListHost ----

void ListHost::Create(HWND parent, int id) {
  static const char kClass[] = "QmListHost";
  // Registered once by the initialiser of a function-local static, and a class already registered
  // counts as success. DefWindowProcA gives the window no behaviour of its own, and with no
  // background brush, erasing it paints nothing.
  static const bool registered = [] {
    WNDCLASSA wc{};
    wc.style = CS_DBLCLKS;  // the list answers double clicks
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
    wc.lpszClassName = kClass;
    return RegisterClassA(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
  }();
  (void)registered;
  // Style 0 adds nothing to the common child styles: no border and no tab stop.
  Adopt(CreateChild(def_, parent, id, kClass, 0), id);
}

// ---- ReportList ----

void ReportList::Create(HWND parent, int id) {
  Adopt(CreateChild(def_, parent, id, WC_LISTVIEWA, WS_TABSTOP | LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SINGLESEL,
                    WS_EX_CLIENTEDGE),
        id);
  // A wParam of 0 sets the whole extended style to full-row selection with grid lines.
  SendMessageA(hwnd_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  if (!def_.items.empty()) {
    // Titles come from items and fixed widths from widths, and the columns without a width split
    // what is left of the width less 4. With width 400, three titles and widths {100}, rest is 396
    // - 100 = 296, so each of the other two columns gets 148. A negative rest gives those columns
    // 0, and when every title has a width, share goes unused.
    const size_t given = std::min(def_.widths.size(), def_.items.size());
    int rest = def_.width - 4;
    for (size_t i = 0; i < given; ++i) rest -= def_.widths[i];
    const int share = given < def_.items.size() ? std::max(rest, 0) / static_cast<int>(def_.items.size() - given) : 0;
    for (size_t i = 0; i < def_.items.size(); ++i) AddColumn(def_.items[i], i < given ? def_.widths[i] : share);
  }
}

int ReportList::AddColumn(const Text& title, int width) {
  LVCOLUMNA col{};
  col.mask = LVCF_TEXT | LVCF_WIDTH;
  col.pszText = const_cast<char*>(title.c_str());
  col.cx = width;
  // Inserting at the current column count appends, and the result is the new column's index, or
  // -1.
  return static_cast<int>(SendMessageA(hwnd_, LVM_INSERTCOLUMNA, ColumnCount(), reinterpret_cast<LPARAM>(&col)));
}

int ReportList::ColumnWidth(int column) const {
  return static_cast<int>(SendMessageA(hwnd_, LVM_GETCOLUMNWIDTH, column, 0));
}

int ReportList::ColumnCount() const {
  HWND header = reinterpret_cast<HWND>(SendMessageA(hwnd_, LVM_GETHEADER, 0, 0));
  // Columns are counted through the list's header control; with no header the count is 0.
  return header ? static_cast<int>(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

int ReportList::AddRow(const Text& firstCell) {
  LVITEMA item{};
  item.mask = LVIF_TEXT;
  // Inserting at the row count appends the row, since no sort style is set; only the first cell
  // comes with it, and SetCell fills the others.
  item.iItem = RowCount();
  item.pszText = const_cast<char*>(firstCell.c_str());
  return static_cast<int>(SendMessageA(hwnd_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item)));
}

void ReportList::SetCell(int row, int column, const Text& text) {
  LVITEMA item{};
  // iSubItem picks the column, where column 0 is the first cell.
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text.c_str());
  SendMessageA(hwnd_, LVM_SETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item));
}

Text ReportList::Cell(int row, int column) const {
  // LVM_GETITEMTEXTA returns the number of characters copied, and a count that fills the buffer
  // may mean the text was cut, so the buffer grows fourfold and the read repeats. A 5000-character
  // cell returns 4095 from 4096 bytes; since 4096 is not less than 4096, the call retries with
  // 16384 and gets 5000.
  std::vector<char> buffer(4096);
  for (;;) {
    LVITEMA item{};
    item.iSubItem = column;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    auto n = static_cast<size_t>(SendMessageA(hwnd_, LVM_GETITEMTEXTA, row, reinterpret_cast<LPARAM>(&item)));
    if (n + 1 < buffer.size()) return Text(buffer.data(), n);
    buffer.resize(buffer.size() * 4);
  }
}

int ReportList::RowCount() const { return static_cast<int>(SendMessageA(hwnd_, LVM_GETITEMCOUNT, 0, 0)); }
void ReportList::Clear() { SendMessageA(hwnd_, LVM_DELETEALLITEMS, 0, 0); }

// ---- FileDialog ----

void FileDialog::Create(HWND parent, int id) {
  // No window is made: the parent is kept as the dialog's owner, and hwnd_ stays null.
  owner_ = parent;
  id_ = id;
}

std::optional<Text> FileDialog::Open() {
  // "desc|*.txt|desc2|*.log" becomes the NUL-separated, double-NUL-ended filter.
  std::vector<char> filter(def_.caption.begin(), def_.caption.end());
  for (char& c : filter)
    if (c == '|') c = '\0';
  // 'Text|*.txt' ends as Text, NUL, *.txt, NUL, NUL, and these two pushes supply the closing
  // double NUL even when the caption ends in '|'.
  filter.push_back('\0');
  filter.push_back('\0');
  // A zero-filled buffer of 32768 characters, whose empty start gives no initial file name.
  std::vector<char> file(32768, '\0');
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  // Owned by the top-level window, so the dialog is modal to that window rather than to the child.
  ofn.hwndOwner = GetAncestor(owner_, GA_ROOT);
  // An empty caption passes no filter at all.
  ofn.lpstrFilter = def_.caption.empty() ? nullptr : filter.data();
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  // The file and its folder must exist, and OFN_NOCHANGEDIR restores the current directory after
  // the dialog.
  ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
  if (!GetOpenFileNameA(&ofn)) return std::nullopt;
  // Only a confirmed choice replaces fileName_; a cancel or error returns nothing and keeps the
  // previous name.
  fileName_ = file.data();
  return fileName_;
}

// ---- PopupMenu ----

PopupMenu::~PopupMenu() {
  if (menu_) DestroyMenu(menu_);
}

void PopupMenu::Create(HWND parent, int id) {
  owner_ = GetAncestor(parent, GA_ROOT);
  id_ = id;
  // Commands are numbered from the unit's id. With id 100 and items {"Open", "-", "Quit"}, Open is
  // 101, the separator takes position 1 with no command, and Quit is 103. Because separators hold
  // a position, an item's index is both its menu position for EnableItem and ItemEnabled and its
  // offset in CommandOf.
  menu_ = CreatePopupMenu();
  for (size_t i = 0; i < def_.items.size(); ++i) {
    if (def_.items[i] == "-")
      AppendMenuA(menu_, MF_SEPARATOR, 0, nullptr);
    else
      AppendMenuA(menu_, MF_STRING, CommandOf(static_cast<int>(i)), def_.items[i].c_str());
  }
}

void PopupMenu::OnMenuCommand(int item) {
  Event e{EventKind::MenuItem};
  // The index is the item's place in the definition's items.
  e.index = item;
  Raise(e);
}

void PopupMenu::EnableItem(int item, bool enabled) {
  EnableMenuItem(menu_, static_cast<UINT>(item), MF_BYPOSITION | (enabled ? MF_ENABLED : MF_GRAYED));
}

bool PopupMenu::ItemEnabled(int item) const {
  UINT state = GetMenuState(menu_, static_cast<UINT>(item), MF_BYPOSITION);
  // GetMenuState returns -1 for a position with no item, which reads as not enabled.
  return state != static_cast<UINT>(-1) && !(state & (MF_GRAYED | MF_DISABLED));
}

void PopupMenu::Popup() {
  POINT pt;
  GetCursorPos(&pt);
  // The owner is brought to the foreground before tracking and sent a WM_NULL afterwards, the
  // pairing that lets the menu close when the user clicks elsewhere.
  SetForegroundWindow(owner_);
  // Without TPM_RETURNCMD, the chosen item's command goes to owner_ as WM_COMMAND; the call
  // returns once the menu closes.
  TrackPopupMenu(menu_, TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, 0, owner_, nullptr);
  PostMessageA(owner_, WM_NULL, 0, 0);
}

}  // namespace forms
