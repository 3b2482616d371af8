#pragma once
#include "forms/definitions.h"

namespace app {

forms::FormDef MainWindowDef();

}  // namespace app
