/*
 * Encrypts or decrypts data with RC4, returning a buffer of the same length.
 */
#include "app/library/rc4.h"

#include <array>
#include <cstdint>
#include <utility>

namespace app {

qm::ByteBuffer Rc4(std::string_view data, std::string_view key) {
  std::array<std::uint8_t, 256> s;
  for (int i = 0; i < 256; ++i) s[i] = static_cast<std::uint8_t>(i);
  // The guard keeps key[i % key.size()] from dividing by zero; without a key the permutation stays
  // the identity.
  if (!key.empty()) {
    std::uint8_t j = 0;
    for (int i = 0; i < 256; ++i) {
      j = static_cast<std::uint8_t>(j + s[i] + static_cast<std::uint8_t>(key[i % key.size()]));
      std::swap(s[i], s[j]);
    }
  }
  qm::ByteBuffer out(data.size());
  std::uint8_t i = 0, j = 0;
  for (std::size_t n = 0; n < data.size(); ++n) {
    i = static_cast<std::uint8_t>(i + 1);
    j = static_cast<std::uint8_t>(j + s[i]);
    std::swap(s[i], s[j]);
    out[n] = static_cast<std::uint8_t>(data[n]) ^ s[static_cast<std::uint8_t>(s[i] + s[j])];
  }
  return out;
}

}  // namespace app
