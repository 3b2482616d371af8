#pragma once
#include "forms/definitions.h"
#include "forms/form.h"

namespace app {

forms::FormDef MainWindowDef();

// The live main window, or nullptr before it opens and after it is gone.
forms::Form* MainForm();

}  // namespace app
