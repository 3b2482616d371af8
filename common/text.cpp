/*
 * Converts byte buffers to text, stopping at the first NUL byte, and text back to bytes unchanged.
 */
#include "common/text.h"

#include <algorithm>

namespace qm {

Text TextFromBytes(const ByteBuffer& bytes) {
  auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return Text(bytes.begin(), end);
}

ByteBuffer BytesFromText(std::string_view text) { return ByteBuffer(text.begin(), text.end()); }

}  // namespace qm
