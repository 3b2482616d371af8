#pragma once
// How skin objects call the application back.
#include <cstdint>
#include <vector>

#include "common/skin_callback.h"

namespace skin {

// Calls `callback` with `args` (first element first) and returns its result; the caller
// tests the callback for null first.
std::int32_t InvokeSkinCallback(qm::SkinCallback callback, const std::vector<std::int32_t>& args);

}  // namespace skin
