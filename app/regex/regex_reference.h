#pragma once
// The reference tree of the "正则调试" page: syntax notes and the example folders, and the
// hint texts made from them.
#include <vector>

#include "common/text.h"
#include "forms/definitions.h"

namespace app::RegexTester {

using qm::Text;

// Image index of a tree item: what selecting it does.
inline constexpr int kImageFolder = 0;   // roots and folders: nothing
inline constexpr int kImageExample = 1;  // example: its pattern from "Reg.ini"
inline constexpr int kImageNote = 2;     // syntax note: the note itself

// The items of the tree box (two roots, 32 notes, three folders of examples).
std::vector<forms::TreeItemDef> ReferenceTree();

// A note's text for the hint box: every run of two or more spaces becomes one line break.
Text NoteHint(const Text& note);
// An example value for the hint box: every "\hhhh" becomes a line break.
Text ExampleHint(const Text& value);
// The example of that name from section "正则" of "Reg.ini" beside the program (empty when
// the file or the key is missing).
Text ReadExample(const Text& name);

}  // namespace app::RegexTester
