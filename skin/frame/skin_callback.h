#pragma once
// How skin objects call the application back.
#include <cstdint>
#include <vector>

#include "common/skin_callback.h"

namespace skin {

// Calls `callback` with `args` as its arguments, first element first, and returns its
// result; the caller tests the callback for 0 first (0 is not called and gives 0). With
// `callerPops` the callback may leave its arguments on the stack. On 32-bit x86 the call
// runs through CallbackCallStub and CallWindowProcA.
std::int32_t InvokeSkinCallback(qm::SkinCallback callback, const std::vector<std::int32_t>& args,
                                bool callerPops = false);

}  // namespace skin
