#pragma once
// RC4: the standard key schedule over the key bytes repeated, then the keystream XORed over
// the data. Encrypting and decrypting are the same operation.
#include <string_view>

#include "common/text.h"

namespace app {

qm::ByteBuffer Rc4(std::string_view data, std::string_view key);

}  // namespace app
