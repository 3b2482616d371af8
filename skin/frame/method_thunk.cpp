/*
 * Builds thunks by assembling this machine's code and placing it in executable memory, and keeps
 * the argument count and options so that a retarget rewrites the thunk's code with the same shape.
 */
#include "skin/frame/method_thunk.h"

#include "skin/frame/thunk_machine_code.h"

namespace skin {
namespace {
constexpr int kMaxArgumentBytes = 1024;
}

MethodThunk BuildMethodThunk(std::uintptr_t object, std::uintptr_t method, int argumentCount, bool passEcx,
                             bool callerPops) {
  MethodThunk thunk;
  if (method == 0) return thunk;
  // The cap of 1024 argument bytes allows at most 256 four-byte arguments, so a count of 257
  // returns the empty thunk.
  if (argumentCount < 0 || argumentCount > kMaxArgumentBytes / 4) return thunk;
  auto code = machine::AssembleMethodThunk(object, method, argumentCount, passEcx, callerPops);
  thunk.code_ = ExecutableCode(code);
  thunk.argumentCount_ = argumentCount;
  thunk.passEcx_ = passEcx;
  thunk.callerPops_ = callerPops;
  return thunk;
}

bool MethodThunk::Retarget(std::uintptr_t object, std::uintptr_t method) {
  if (Empty() || method == 0) return false;
  return code_.Rewrite(machine::AssembleMethodThunk(object, method, argumentCount_, passEcx_, callerPops_));
}

std::uintptr_t ByteSetAddress(const MethodThunk& thunk) { return thunk.code_.Address(); }

}  // namespace skin
