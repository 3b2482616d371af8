#pragma once
#include "common/text.h"

namespace app {

// The bytes of a picture the program carries (RCDATA resource); empty when it is missing.
qm::ByteBuffer ResourceBytes(int id);

}  // namespace app
