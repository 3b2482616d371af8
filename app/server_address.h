#pragma once
#include "common/text.h"

namespace app {

// The maker's server, host[:port]: QUILLMAR_SERVER when set, else the built-in host.
qm::Text MakerServer();

}  // namespace app
