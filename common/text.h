#pragma once
// GBK text and raw byte buffers shared by every layer.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// A GBK byte string; an absent text is the empty text. Lengths and positions count bytes.
using Text = std::string;

// A length-counted run of bytes (bodies, file contents, pictures).
using ByteBuffer = std::vector<std::uint8_t>;

// Text of a byte buffer up to its first NUL.
Text TextFromBytes(const ByteBuffer& bytes);
ByteBuffer BytesFromText(std::string_view text);

}  // namespace qm
