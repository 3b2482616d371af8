#pragma once
// The parts of the thunks and of the callback call that are machine code of the target
// processor; one source file for each processor implements them.
#include <cstdint>
#include <vector>

namespace skin::machine {

// The code of a method thunk (see method_thunk.h); empty when this processor's thunks do
// not cover the request.
std::vector<std::uint8_t> AssembleMethodThunk(std::uintptr_t object, std::uintptr_t method, int argumentCount,
                                              bool passEcx, bool callerPops);

// Calls `callback` with `count` integers from `first` on, first element first, and returns
// its result.
std::int32_t CallSkinCallback(std::uintptr_t callback, const std::int32_t* first, std::int32_t count,
                              bool callerPops);

}  // namespace skin::machine
