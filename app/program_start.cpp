/*
 * Runs the program: it initialises the forms runtime, builds the process-wide skin objects and
 * record arrays, registers the teardown, loads the main window and enters the message loop.
 * GlobalTeardown, which the runtime calls after the last window, releases those objects again,
 * with the skin frame last.
 */
#include "app/program_start.h"

#include "app/global_objects.h"
#include "app/library/resource_library.h"
#include "app/main_window.h"
#include "forms/runtime.h"
#include "skin/skin_state.h"
#include "skin/skin_window_table.h"

namespace app {

std::unique_ptr<skin::SkinFrame> MainSkinFrame;
std::unique_ptr<skin::SkinNavBar> MainNavBar;
std::unique_ptr<skin::SkinListView> ResourceListView;
std::unique_ptr<skin::SkinTabStrip> ToolTabStrip;
std::unique_ptr<FlashPlayerHolder> FlashPlayer;

int ProgramStart() {
  forms::Initialise();
  ConstructGlobals();
  // Registered before the form loads, so the runtime's end routine releases the objects created
  // just above.
  forms::SetEndRoutine(GlobalTeardown);
  skin::SkinStartup();
  // OnCreated uses the global skin objects, so ConstructGlobals must have run before this load.
  forms::LoadForm(MainWindowDef());
  return forms::RunMessageLoop();
}

void ConstructGlobals() {
  MainSkinFrame = std::make_unique<skin::SkinFrame>();
  MainNavBar = std::make_unique<skin::SkinNavBar>();
  ResourceListView = std::make_unique<skin::SkinListView>();
  ToolTabStrip = std::make_unique<skin::SkinTabStrip>();
  TutorialRecords.Clear();
  ToolRecords.Clear();
  skin::SkinWindowTable.Clear();
  skin::MemoryDcRegistry.Clear();
  // The Flash holder is created here, but GlobalTeardown releases it just before the frame.
  FlashPlayer = std::make_unique<FlashPlayerHolder>();
}

void GlobalTeardown() {
  // The frame object goes last: its clean-up ends GDI+, and everything released before it
  // may still hold GDI+ objects.
  MainNavBar.reset();
  ResourceListView.reset();
  ToolTabStrip.reset();
  TutorialRecords.Clear();
  ToolRecords.Clear();
  skin::SkinWindowTable.Clear();
  skin::MemoryDcRegistry.Clear();
  skin::SkinBackgroundPicture.clear();
  skin::SkinBackgroundPicture.shrink_to_fit();
  FlashPlayer.reset();
  MainSkinFrame.reset();
}

}  // namespace app
