#pragma once
// A plain application function registered with a skin object; it gets 32-bit integers
// (1-based indexes) and returns a value the skin object ignores.
#include <cstdint>
#include <vector>

namespace qm {

using SkinCallback = std::int32_t (*)(const std::vector<std::int32_t>& args);

}  // namespace qm
