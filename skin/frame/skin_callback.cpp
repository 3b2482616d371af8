#include "skin/frame/skin_callback.h"

namespace skin {

std::int32_t InvokeSkinCallback(qm::SkinCallback callback, const std::vector<std::int32_t>& args) {
  return callback ? callback(args) : 0;
}

}  // namespace skin
