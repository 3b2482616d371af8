#pragma once
// Forms and their units described as data; the runtime builds real windows from them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/text.h"

namespace forms {

using qm::ByteBuffer;
using qm::Text;

enum class UnitKind {
  EditBox,
  Button,
  CheckBox,
  ComboBox,     // drop-down list
  PictureBox,   // shows a JPEG; mouse events
  Label,        // transparent label: caption drawn over the parent's background
  TabControl,   // pages switched by code, no tabs of its own
  PageControl,  // pages with visible tabs
  TreeBox,
  ReportList,
  ListHost,     // plain borderless window that a skin list draws and takes input in
  HtmlViewer,
  FileDialog,   // open-file common dialog (no window)
  PopupMenu,    // no window
};

enum class EventKind {
  Click,             // button, check box
  ItemChosen,        // combo box; also when the same item is chosen again
  LeftDown,          // left button pressed (x, y in the unit)
  LeftUp,            // left button released
  SelectionChanged,  // tree box, page control
  MenuItem,          // pop-up menu item (index of the item among the menu's items)
};

struct Event {
  EventKind kind = EventKind::Click;
  int x = 0;
  int y = 0;
  int index = -1;  // chosen combo item, current page, or menu item
};

using Handler = std::function<void(const Event&)>;

struct Binding {
  EventKind kind;
  Handler handler;
  int item = -1;  // MenuItem: which item (0-based, separators count); -1 = any
};

struct TreeItemDef {
  int level = 0;  // 0 = root; an item's parent is the nearest earlier item one level up
  Text text;
  int image = -1;
  int selectedImage = -1;
  std::uint32_t data = 0;
};

struct UnitDef {
  Text name;
  UnitKind kind = UnitKind::EditBox;
  Text parent;   // empty: the form itself; otherwise a TabControl or PageControl unit
  int page = 0;  // page of the parent that the unit belongs to
  int x = 0, y = 0, width = 0, height = 0;
  Text caption;                // caption or initial text; filter of a FileDialog ("desc|*.txt")
  std::vector<Text> items;     // combo items, pages, report columns, menu items ("-" separator)
  std::vector<int> widths;     // ReportList: column widths in pixels (missing ones share the rest)
  int id = 0;                  // numeric id (0: the runtime assigns one)
  std::vector<Binding> events;
  ByteBuffer picture;          // PictureBox: JPEG bytes
  std::vector<TreeItemDef> tree;
  Text address;                // HtmlViewer: page to show
};

struct FormDef {
  Text name;
  Text caption;
  int x = 0, y = 0, width = 0, height = 0;  // the window's place and size, frame included
  // No system frame: the window is all client area, and whoever skins it draws its caption and
  // border there; it can be minimized and maximized.
  bool ownFrame = false;
  std::vector<UnitDef> units;
  std::function<void()> onCreated;
  std::function<void()> onShown;  // its first show is over: the whole form is on the screen
  std::function<bool()> onQueryClose;  // false refuses the close
  std::function<void()> onDestroy;     // the form is about to be destroyed
};

}  // namespace forms
