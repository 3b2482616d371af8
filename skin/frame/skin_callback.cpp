/*
 * Forwards a skin callback with its arguments to the machine-level caller; a null callback is not
 * called and gives 0.
 */
#include "skin/frame/skin_callback.h"

#include "skin/frame/thunk_machine_code.h"

namespace skin {

std::int32_t InvokeSkinCallback(qm::SkinCallback callback, const std::vector<std::int32_t>& args, bool callerPops) {
  if (!callback) return 0;
  return machine::CallSkinCallback(callback.Address(), args.data(), static_cast<std::int32_t>(args.size()),
                                   callerPops);
}

}  // namespace skin
