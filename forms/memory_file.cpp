/*
 * Frames each written buffer as a four-byte little-endian count, low byte first, then its bytes,
 * and reads frames back in order from a cursor. For example, Write("ab") appends 02 00 00 00 61
 * 62.
 */
#include "forms/memory_file.h"

#include <cstdint>

namespace forms {

void MemoryFile::WriteBytes(const std::uint8_t* bytes, std::size_t count) {
  const auto n = static_cast<std::uint32_t>(count);
  for (int i = 0; i < 4; ++i) data_.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
  data_.insert(data_.end(), bytes, bytes + count);
}

void MemoryFile::Write(const qm::ByteBuffer& bytes) { WriteBytes(bytes.data(), bytes.size()); }

void MemoryFile::Write(std::string_view text) {
  WriteBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
}

std::optional<qm::ByteBuffer> MemoryFile::Read() {
  // position_ is moved only past complete frames and is reset with new data, so it never exceeds
  // data_.size() and this subtraction cannot wrap.
  if (data_.size() - position_ < 4) return std::nullopt;
  std::uint32_t n = 0;
  for (int i = 0; i < 4; ++i) n |= std::uint32_t{data_[position_ + i]} << (8 * i);
  // A frame cut short returns nothing and leaves position_ where it was.
  if (data_.size() - position_ - 4 < n) return std::nullopt;
  auto first = data_.begin() + static_cast<std::ptrdiff_t>(position_ + 4);
  qm::ByteBuffer out(first, first + n);
  position_ += 4 + std::size_t{n};
  return out;
}

std::optional<qm::Text> MemoryFile::ReadText() {
  auto bytes = Read();
  if (!bytes) return std::nullopt;
  return qm::TextFromBytes(*bytes);
}

}  // namespace forms
