#pragma once
// The maker's four library lists: their splitting and number rules, the records they hold,
// and the folder tree built from the two folder lists. Pure data: no windows, no files.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/array.h"
#include "common/text.h"

namespace app {

using qm::Text;

// "*&……￥" in GBK.
inline constexpr std::string_view kRecordSeparator = "\x2A\x26\xA1\xAD\xA1\xAD\xA3\xA4";
inline constexpr std::string_view kFieldSeparator = "----";
inline constexpr std::string_view kLineSeparator = "\r\n";

struct ToolRecord {
  Text Name;
  Text Author;
  Text PageUrl;
  Text Description;
  std::int32_t Folder = 0;  // record number in the tool-folder list
};

struct TutorialRecord {
  Text Title;
  Text Author;
  Text DownloadUrl;  // "暂无下载地址" when there is none
  Text Description;
  std::int32_t Folder = 0;  // record number in the tutorial-folder list
  Text OnlineUrl;           // "暂无在线观看" when there is none
  Text Duration;            // minutes
};

struct FolderRecord {
  Text Name;
  std::int32_t Number = 0;  // read, never used
  std::int32_t Parent = 0;  // 0: a root
};

// The four list texts, in the order they are fetched and cached.
enum ListIndex { kToolFolderList = 0, kTutorialFolderList = 1, kToolList = 2, kTutorialList = 3 };
using ListTexts = std::array<Text, 4>;

// Every separator ends a part, adjacent separators give an empty part, a non-empty rest after
// the last separator is a part; an empty text has none. Never splits a double-byte character.
std::vector<Text> SplitListParts(std::string_view text, std::string_view separator);

// A number field: full-width characters count as their ASCII forms, leading blanks are
// skipped, an optional sign and the decimal digits after it give the value; no digits give 0.
// Values beyond 32 bits stop at the nearest 32-bit limit.
std::int32_t ListNumber(std::string_view field);

// Missing fields are empty texts and 0; fields past the record's count are ignored.
qm::Array<ToolRecord> ParseTools(std::string_view text);
qm::Array<TutorialRecord> ParseTutorials(std::string_view text);
qm::Array<FolderRecord> ParseFolders(std::string_view text, std::string_view recordSeparator);

// One tree item to add, in adding order; a parent always comes before its children.
struct FolderTreeItem {
  int Parent = -1;  // index into FolderTree::Items, -1 for a root
  Text Caption;
  int Image = 0;
  int SelectedImage = 0;
  std::uint32_t Data = 0;  // odd: tool folder (folder (d+1)/2), even: tutorial folder (d/2)
};

struct FolderTree {
  std::vector<FolderTreeItem> Items;
  std::vector<int> Expand;  // items to expand after the tree is built
};

// The folder tree of the library page. A tool folder's Parent p names the item at position
// p - 1 of a depth-first, pre-order walk of the tree built so far; a tutorial folder hangs under
// the latest tutorial root. A Parent that names no item makes the folder a root of its own
// (keeping its folder number, so its entries still list).
FolderTree BuildFolderTree(const qm::Array<FolderRecord>& toolFolders, const qm::Array<FolderRecord>& tutorialFolders);

// Everything a load hands to the UI thread: the records and the tree, built off that thread.
struct LibraryLists {
  qm::Array<ToolRecord> Tools;
  qm::Array<TutorialRecord> Tutorials;
  FolderTree Tree;
};
LibraryLists BuildLibraryLists(const ListTexts& texts);

// The folder an item data value stands for, and which list it belongs to.
inline bool IsOdd(std::int32_t value) { return value % 2 == 1; }

}  // namespace app
