#pragma once
#include <cstdint>

#include "common/skin_callback.h"
#include "forms/definitions.h"
#include "forms/form.h"

namespace app {

forms::FormDef MainWindowDef();
forms::FormDef VideoWindowDef();

// The live main window, or nullptr before it opens and after it is gone.
forms::Form* MainForm();

// Page switching: 1-based pages of "选择夹_导航切换" and of "选择夹1".
void SelectNavPage(int index);
void SelectToolPage(int index);

namespace MainWindow {

void OnCreated();
bool OnQueryClose();  // false refuses the close
// Skin callbacks of the navigation bar and the tool tab strip (1-based indexes).
std::int32_t QM_SKIN_CALLBACK OnNavBarSelect(std::int32_t item);
std::int32_t QM_SKIN_CALLBACK OnToolTabClick(std::int32_t tab);

// Which loader the start chose for the library lists.
enum class ListLoad { Cache, Download };
// Last step of the set-up: makes "date" beside the program current and starts the cache
// loader, or creates that folder and starts the download.
ListLoad StartListLoading();

}  // namespace MainWindow

namespace VideoWindow {
void OnDestroy();
}

}  // namespace app
