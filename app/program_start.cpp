#include "app/program_start.h"

#include "app/main_window.h"
#include "forms/runtime.h"

namespace app {

int ProgramStart() {
  forms::Initialise();
  forms::SetEndRoutine([] {});
  forms::LoadForm(MainWindowDef());
  return forms::RunMessageLoop();
}

}  // namespace app
