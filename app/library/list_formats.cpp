/*
 * Turns the four list texts into records and a folder tree. Records splits a text into records and
 * each record into "----" fields. Field, HalfWidth and ListNumber read those fields, and the Parse
 * functions map them by position onto the record structs. BuildFolderTree feeds both folder lists
 * through TreeBuilder, whose pre-order index lets a tool folder's Parent name a position.
 * BuildLibraryLists runs all of this for one set of texts.
 */
#include "app/library/list_formats.h"

#include <algorithm>
#include <limits>

#include "common/gbk_text.h"

namespace app {
namespace {

// Field `n` (1-based) of a record, or the empty text when the record has fewer.
const Text& Field(const std::vector<Text>& fields, std::size_t n) {
  static const Text empty;
  // A static empty text is returned so the reference stays valid after the call when the field is
  // missing.
  return n <= fields.size() ? fields[n - 1] : empty;
}

// Full-width forms (A3 A1..A3 FE) become their ASCII bytes and the full-width space a space;
// every other character is kept whole.
Text HalfWidth(std::string_view text) {
  Text out;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t len = qm::UnitLength(text, i);
    if (len == 2) {
      auto lead = static_cast<unsigned char>(text[i]);
      auto trail = static_cast<unsigned char>(text[i + 1]);
      // Example: lead 0xA3 with trail 0xB1 gives 0xB1 - 0x80 = 0x31, the digit 1, which ListNumber
      // can then read.
      if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
        out += static_cast<char>(trail - 0x80);
      } else if (lead == 0xA1 && trail == 0xA1) {
        out += ' ';
      } else {
        out.append(text.substr(i, 2));
      }
    } else {
      out += text[i];
    }
    i += len;
  }
  return out;
}

std::vector<std::vector<Text>> Records(std::string_view text, std::string_view separator) {
  std::vector<std::vector<Text>> records;
  for (const Text& record : SplitListParts(text, separator)) records.push_back(SplitListParts(record, kFieldSeparator));
  return records;
}

// Keeps the pre-order walk of the tree as it grows: a new last child goes right after its
// parent's subtree, a new root at the end.
class TreeBuilder {
 public:
  int Add(int parent, const Text& caption, int image, std::uint32_t data) {
    int index = static_cast<int>(tree_.Items.size());
    tree_.Items.push_back({parent, caption, image, image, data});
    parents_.push_back(parent);
    sizes_.push_back(1);
    if (parent < 0) {
      order_.push_back(index);
      return index;
    }
    // The new child goes after its parent's whole subtree. Example: root 0 with child 1, plus root
    // 2, gives order [0,1,2] and sizes[0] = 2. Adding child 3 under 0 inserts it at position 0 +
    // 2, giving [0,1,3,2]. The loop below then grows the size of 0 and of each of its ancestors by
    // one.
    auto at = std::find(order_.begin(), order_.end(), parent) + sizes_[static_cast<std::size_t>(parent)];
    order_.insert(at, index);
    for (int a = parent; a >= 0; a = parents_[static_cast<std::size_t>(a)]) ++sizes_[static_cast<std::size_t>(a)];
    return index;
  }
  // The item at `position` of the pre-order walk, or -1.
  int AtPosition(std::int64_t position) const {
    if (position < 0 || position >= static_cast<std::int64_t>(order_.size())) return -1;
    return order_[static_cast<std::size_t>(position)];
  }
  bool Empty() const { return tree_.Items.empty(); }
  FolderTree& Tree() { return tree_; }

 private:
  FolderTree tree_;
  std::vector<int> order_;    // item indexes in pre-order
  std::vector<int> parents_;  // per item, -1 for a root
  std::vector<int> sizes_;    // per item, the items in its subtree
};

}  // namespace

std::vector<Text> SplitListParts(std::string_view text, std::string_view separator) {
  return qm::Split(text, separator);
}

std::int32_t ListNumber(std::string_view field) {
  const Text text = HalfWidth(field);
  std::size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  // The negative limit is one past INT32_MAX. So "-99999999999" clamps to 2147483648 and negates
  // to exactly INT32_MIN. Clamping inside the loop keeps value * 10 from overflowing.
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<std::int32_t>::min())
                                      : std::numeric_limits<std::int32_t>::max();
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > limit) value = limit;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

qm::Array<ToolRecord> ParseTools(std::string_view text) {
  qm::Array<ToolRecord> tools;
  for (const auto& f : Records(text, kRecordSeparator))
    tools.Append({Field(f, 1), Field(f, 2), Field(f, 3), Field(f, 4), ListNumber(Field(f, 5))});
  return tools;
}

qm::Array<TutorialRecord> ParseTutorials(std::string_view text) {
  qm::Array<TutorialRecord> tutorials;
  for (const auto& f : Records(text, kRecordSeparator))
    tutorials.Append({Field(f, 1), Field(f, 2), Field(f, 3), Field(f, 4), ListNumber(Field(f, 5)), Field(f, 6),
                      Field(f, 7)});
  return tutorials;
}

qm::Array<FolderRecord> ParseFolders(std::string_view text, std::string_view recordSeparator) {
  qm::Array<FolderRecord> folders;
  for (const auto& f : Records(text, recordSeparator))
    folders.Append({Field(f, 1), ListNumber(Field(f, 2)), ListNumber(Field(f, 3))});
  return folders;
}

FolderTree BuildFolderTree(const qm::Array<FolderRecord>& toolFolders, const qm::Array<FolderRecord>& tutorialFolders) {
  TreeBuilder tree;
  std::uint32_t i = 0;
  for (const FolderRecord& folder : toolFolders) {
    ++i;
    if (folder.Parent == 0) {
      // Roots get data 1, which decodes to folder 1 in either list; OnFolderSelected leaves the
      // rows unchanged for folder 1.
      tree.Add(-1, folder.Name, 0, 1);
      continue;
    }
    // Parent p names pre-order position p - 1. A p beyond the tree gives -1, so the folder becomes
    // a root with image 0, yet keeps the odd data 2i - 1, which decodes back to folder i.
    int parent = tree.AtPosition(static_cast<std::int64_t>(folder.Parent) - 1);
    tree.Add(parent, folder.Name, parent < 0 ? 0 : 1, 2 * i - 1);
  }
  int tutorialRoot = -1;
  i = 0;
  for (const FolderRecord& folder : tutorialFolders) {
    ++i;
    if (folder.Parent == 0) {
      tutorialRoot = tree.Add(-1, folder.Name, 0, 1);
      continue;
    }
    // Until a tutorial root appears, folders hang under the walk's first item, or become roots
    // when the tree is empty. The even data 2i decodes to folder i.
    int parent = tutorialRoot >= 0 ? tutorialRoot : tree.AtPosition(0);
    tree.Add(parent, folder.Name, parent < 0 ? 0 : 1, 2 * i);
  }
  FolderTree& result = tree.Tree();
  if (!tree.Empty()) {
    int first = tree.AtPosition(0);
    result.Expand.push_back(first);
    if (tutorialRoot >= 0 && tutorialRoot != first) result.Expand.push_back(tutorialRoot);
  }
  // result refers into the builder, so moving avoids copying the items.
  return std::move(result);
}

LibraryLists BuildLibraryLists(const ListTexts& texts) {
  LibraryLists lists;
  lists.Tools = ParseTools(texts[kToolList]);
  lists.Tutorials = ParseTutorials(texts[kTutorialList]);
  lists.Tree = BuildFolderTree(ParseFolders(texts[kToolFolderList], kRecordSeparator),
                               ParseFolders(texts[kTutorialFolderList], kLineSeparator));
  return lists;
}

}  // namespace app
