#pragma once
// The process-wide objects of the application, alive from start-up to the exit clean-up.
#include <memory>

#include "app/library/flash_player.h"
#include "skin/frame/skin_frame.h"
#include "skin/frame/skin_nav_bar.h"
#include "skin/widgets/skin_list_view.h"
#include "skin/widgets/skin_tab_strip.h"

namespace app {

extern std::unique_ptr<skin::SkinFrame> MainSkinFrame;
extern std::unique_ptr<skin::SkinNavBar> MainNavBar;
extern std::unique_ptr<skin::SkinListView> ResourceListView;
extern std::unique_ptr<skin::SkinTabStrip> ToolTabStrip;
extern std::unique_ptr<FlashPlayerHolder> FlashPlayer;

}  // namespace app
